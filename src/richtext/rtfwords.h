// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control words the RTF reader knows: their numbers, the table that finds a word's
// number from its letters (once per control word read), and which destinations are skipped.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace kg::rtf {

// Each X(name) in this list expands once into the Cw enum and once into kWordNames, so a word's
// place in the list fixes both its number and its name. A word added here gets both at once, and
// the static_assert below checks that the two still have the same length.
#define KG_RTF_WORDS(X)                                                                     \
    X(rtf) X(ansi) X(mac) X(pc) X(pca) X(ansicpg) X(deff) X(deftab) X(uc) X(u) X(bin)       \
    /* destinations read or skipped */                                                      \
    X(fonttbl) X(colortbl) X(pict) X(stylesheet) X(info) X(header) X(headerl) X(headerr)    \
    X(headerf) X(footer) X(footerl) X(footerr) X(footerf) X(footnote) X(fldinst)           \
    X(nonshppict) X(shppict) X(xe) X(tc) X(tcn) X(txe) X(rxe) X(annotation) X(atnid)       \
    X(atnauthor) X(atnref) X(atntime) X(atnicn) X(atrfstart) X(atrfend) X(pn) X(pntxta)    \
    X(pntxtb) X(ftnsep) X(ftnsepc) X(ftncn) X(aftnsep) X(aftnsepc) X(aftncn) X(revtbl)     \
    X(listtable) X(listoverridetable) X(filetbl) X(objdata) X(objclass) X(objname)         \
    X(private) X(nonesttables) X(nesttableprops) X(template) X(docvar) X(comment)          \
    X(bkmkstart) X(bkmkend) X(do) X(shpinst) X(datafield) X(formfield) X(userprops)        \
    /* font and colour tables */                                                            \
    X(f) X(fcharset) X(cpg) X(red) X(green) X(blue)                                         \
    /* character formatting */                                                              \
    X(plain) X(b) X(i) X(ul) X(uld) X(uldash) X(uldashd) X(uldashdd) X(uldb) X(ulth)       \
    X(ulw) X(ulwave) X(ulhwave) X(ululdbwave) X(ulnone) X(strike) X(striked) X(super)      \
    X(sub) X(nosupersub) X(fs) X(cf) X(cb) X(highlight) X(chcbpat) X(v) X(caps) X(scaps)   \
    /* paragraph formatting */                                                              \
    X(pard) X(ql) X(qc) X(qr) X(qj) X(qd) X(li) X(ri) X(lin) X(rin) X(fi) X(sb) X(sa)      \
    X(sl) X(slmult) X(intbl) X(itap) X(pagebb) X(tx) X(tqr) X(tqc) X(tqdec) X(tb)          \
    X(brdrt) X(brdrb) X(brdrl) X(brdrr) X(box)                                              \
    /* breaks and special characters */                                                     \
    X(par) X(line) X(tab) X(page) X(sect) X(column) X(cell) X(row) X(nestcell) X(nestrow)  \
    X(emdash) X(endash) X(emspace) X(enspace) X(qmspace) X(bullet) X(lquote) X(rquote)     \
    X(ldblquote) X(rdblquote) X(zwj) X(zwnj) X(ltrmark) X(rtlmark)                          \
    /* table rows */                                                                        \
    X(trowd) X(cellx) X(trgaph) X(trleft) X(trql) X(trqc) X(trqr) X(clvmgf) X(clvmrg)      \
    X(clcbpat) X(clbrdrt) X(clbrdrl) X(clbrdrb) X(clbrdrr) X(trbrdrt) X(trbrdrl)           \
    X(trbrdrb) X(trbrdrr) X(trbrdrh) X(trbrdrv) X(brdrs) X(brdrth) X(brdrsh) X(brdrdb)     \
    X(brdrdot) X(brdrdash) X(brdrhair) X(brdrtriple) X(brdrinset) X(brdroutset)            \
    /* pictures */                                                                          \
    X(pngblip) X(jpegblip) X(dibitmap) X(wbitmap) X(wmetafile) X(emfblip) X(macpict)       \
    X(pmmetafile) X(picw) X(pich) X(picwgoal) X(pichgoal) X(picscalex) X(picscaley)

// Words are numbered from 1 in list order. W_none (0) stands for an unknown word and also marks an
// empty slot in WordTable. W_count is one past the last word, and every number fits the uint16_t
// slots.
enum Cw : uint16_t {
    W_none,
#define KG_RTF_ENUM(name) W_##name,
    KG_RTF_WORDS(KG_RTF_ENUM)
#undef KG_RTF_ENUM
    W_count
};

// Entry 0 is an empty view that pairs with W_none, so kWordNames[id] is the spelling of word id
// for every id below W_count.
inline constexpr std::string_view kWordNames[] = {
    {},
#define KG_RTF_NAME(name) #name,
    KG_RTF_WORDS(KG_RTF_NAME)
#undef KG_RTF_NAME
};
// Fails the build if the enum and the names table ever differ in length.
static_assert(std::size(kWordNames) == W_count);

// Open-addressing hash table from a control word's letters to its number, built while
// compiling.
class WordTable {
public:
    // Runs at compile time with linear probing: each word starts at its hashed slot and moves
    // forward to the next empty slot, wrapping after slot 1023.
    constexpr WordTable()
    {
        // Starting at 1 keeps W_none out of the table, so a zero slot always means empty.
        for (uint16_t id = 1; id < W_count; ++id) {
            uint32_t h = Hash(kWordNames[id].data(), kWordNames[id].size()) & kMask;
            while (slots_[h])
                h = (h + 1) & kMask;
            slots_[h] = id;
        }
    }

    // Probes from the hashed slot just as the constructor inserted. The list is far shorter than
    // 1024 words, so an unknown word always reaches an empty slot and gets W_none.
    constexpr Cw find(const char* s, size_t n) const
    {
        const std::string_view word(s, n);
        uint32_t h = Hash(s, n) & kMask;
        while (const uint16_t id = slots_[h]) {
            // The full spelling is compared because different words can hash to the same slot or
            // be pushed past it by probing.
            if (kWordNames[id] == word)
                return Cw(id);
            h = (h + 1) & kMask;
        }
        return W_none;
    }

private:
    // The table has 1024 slots, a power of two, so "& kMask" wraps an index the same way a modulo
    // would.
    static constexpr uint32_t kMask = 1023;
    // 32-bit FNV-1a over the bytes. The final xor folds the high bits into the low ten, which are
    // the only bits the mask keeps.
    static constexpr uint32_t Hash(const char* s, size_t n)
    {
        uint32_t h = 2166136261u;
        for (size_t i = 0; i < n; ++i)
            h = (h ^ uint8_t(s[i])) * 16777619u;
        return h ^ (h >> 15);
    }
    // Zero-initialised: every slot starts empty.
    uint16_t slots_[kMask + 1] = {};
};

// Built once at compile time; find() only reads it at run time.
inline constexpr WordTable kWords;

// \* destinations whose contents are read as usual (the rest are skipped).
inline bool KeptStarDestination(Cw id) { return id == W_shppict; }

// Destinations skipped even without \*.
inline bool SkippedDestination(Cw id)
{
    // fonttbl, colortbl and pict are not listed, so they are read. shppict is kept only through
    // KeptStarDestination.
    switch (id) {
    case W_stylesheet: case W_info: case W_header: case W_headerl: case W_headerr:
    case W_headerf: case W_footer: case W_footerl: case W_footerr: case W_footerf:
    case W_footnote: case W_fldinst: case W_nonshppict: case W_xe: case W_tc: case W_tcn:
    case W_txe: case W_rxe: case W_annotation: case W_atnid: case W_atnauthor: case W_atnref:
    case W_atntime: case W_atnicn: case W_atrfstart: case W_atrfend: case W_pn:
    case W_pntxta: case W_pntxtb: case W_ftnsep: case W_ftnsepc: case W_ftncn:
    case W_aftnsep: case W_aftnsepc: case W_aftncn: case W_revtbl: case W_listtable:
    case W_listoverridetable: case W_filetbl: case W_objdata: case W_objclass:
    case W_objname: case W_private: case W_nonesttables: case W_nesttableprops:
    case W_template: case W_docvar: case W_comment: case W_bkmkstart: case W_bkmkend:
    case W_do: case W_shpinst: case W_datafield: case W_formfield: case W_userprops:
        return true;
    default:
        return false;
    }
}

} // namespace kg::rtf
