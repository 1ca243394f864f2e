// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The RTF reader's group state: the character and paragraph properties each group carries,
// the row definition of a table, the control words that set paragraph properties and row
// definitions, and the bounds every number read from a document is held to.
#include "richtext/rtfreader.h"
#include "richtext/rtfwords.h"

#include <QtGlobal>
#include <QHashFunctions>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace kg::rtf {

using namespace kg::rtflimits;

inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr int kMaxTwips = 63360;      // 44 inches: indents, spacing, cell edges, tab stops
inline constexpr int kMaxFonts = 4096;
inline constexpr int kMaxColours = 4096;
inline constexpr int kMaxTabs = 16;
inline constexpr int kMaxFontName = 256;
inline constexpr int kMaxMerges = 500;       // vertical cell merges per table
inline constexpr int kMaxUc = 16;

inline int Clamp(qint64 v, int lo, int hi) { return int(std::clamp<qint64>(v, lo, hi)); }

// Both property structs are compared and hashed as bytes (runs and formats are keyed by
// them), so they have no padding.
struct CharProps {
    int32_t font = -1; // \f number
    int32_t fg = -1;   // colour table index, -1 automatic
    int32_t bg = -1;
    int32_t size = 24; // half-points
    uint8_t bold = 0, italic = 0, underline = 0, strike = 0;
    uint8_t valign = 0, caps = 0, hidden = 0, spare = 0;
};
static_assert(std::has_unique_object_representations_v<CharProps>);

inline bool operator==(const CharProps& a, const CharProps& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline size_t qHash(const CharProps& p, size_t seed = 0) { return qHashBits(&p, sizeof p, seed); }

enum Underline : uint8_t { UlNone, UlSingle, UlDotted, UlDash, UlWave };
enum VAlign : uint8_t { VNormal, VSuper, VSub };

struct ParaProps {
    int32_t li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    int32_t tabPos[kMaxTabs] = {};
    uint8_t tabKind[kMaxTabs] = {};
    uint8_t align = 0, slmult = 0, intbl = 0, pagebb = 0;
    uint8_t ntabs = 0, nextTab = 0, itap = 0, spare = 0;
};
static_assert(std::has_unique_object_representations_v<ParaProps>);

inline bool operator==(const ParaProps& a, const ParaProps& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline size_t qHash(const ParaProps& p, size_t seed = 0) { return qHashBits(&p, sizeof p, seed); }

struct CellDef {
    int32_t x = 0;
    int32_t bg = -1;
    uint8_t vmerge = 0; // 1 first of a vertical merge, 2 merged into the cell above
};

struct RowDef {
    std::vector<CellDef> cells;
    int32_t left = 0;
    int32_t gap = 0;
    uint8_t align = 0;
    bool border = false;
};

// Applies a paragraph-formatting word to `pa`; false when `id` is not one.  `on` is the
// word's on/off value (no parameter or a non-zero one turns it on).
inline bool ParaWord(ParaProps& pa, Cw id, int param, int on)
{
    switch (id) {
    case W_pard: pa = ParaProps(); break;
    case W_ql: pa.align = 0; break;
    case W_qc: pa.align = 1; break;
    case W_qr: pa.align = 2; break;
    case W_qj: case W_qd: pa.align = 3; break;
    case W_li: case W_lin: pa.li = Clamp(param, -kMaxTwips, kMaxTwips); break;
    case W_ri: case W_rin: pa.ri = Clamp(param, -kMaxTwips, kMaxTwips); break;
    case W_fi: pa.fi = Clamp(param, -kMaxTwips, kMaxTwips); break;
    case W_sb: pa.sb = Clamp(param, 0, kMaxTwips); break;
    case W_sa: pa.sa = Clamp(param, 0, kMaxTwips); break;
    case W_sl: pa.sl = Clamp(param, -kMaxTwips, kMaxTwips); break;
    case W_slmult: pa.slmult = uint8_t(on); break;
    case W_intbl: pa.intbl = 1; break;
    case W_itap: pa.itap = uint8_t(Clamp(param, 0, 255)); pa.intbl = param > 0; break;
    case W_pagebb: pa.pagebb = uint8_t(on); break;
    case W_tqr: pa.nextTab = 1; break;
    case W_tqc: pa.nextTab = 2; break;
    case W_tqdec: pa.nextTab = 3; break;
    case W_tb: pa.nextTab = 0; break;
    case W_tx:
        if (pa.ntabs < kMaxTabs) {
            pa.tabPos[pa.ntabs] = Clamp(param, 0, kMaxTwips);
            pa.tabKind[pa.ntabs] = pa.nextTab;
            ++pa.ntabs;
        }
        pa.nextTab = 0;
        break;
    default: return false;
    }
    return true;
}

// The row definition being read (\trowd up to the text of the row): the cells so far, the
// cell whose \cellx has not come yet, and whether border styles apply to a cell or row edge.
struct RowDefReader {
    RowDef row;
    CellDef cell;
    bool borderSide = false;

    // Applies a row-definition or border word; other words change nothing.
    void word(Cw id, int param)
    {
        switch (id) {
        case W_trowd: row = RowDef(); cell = CellDef(); borderSide = false; break;
        case W_cellx:
            if (row.cells.size() < size_t(MaxTableColumns)) {
                cell.x = Clamp(param, -kMaxTwips, kMaxTwips);
                row.cells.push_back(cell);
            }
            cell = CellDef();
            borderSide = false;
            break;
        case W_trgaph: row.gap = Clamp(param, 0, 1440); break;
        case W_trleft: row.left = Clamp(param, -kMaxTwips, kMaxTwips); break;
        case W_trql: row.align = 0; break;
        case W_trqc: row.align = 1; break;
        case W_trqr: row.align = 2; break;
        case W_clvmgf: cell.vmerge = 1; break;
        case W_clvmrg: cell.vmerge = 2; break;
        case W_clcbpat: cell.bg = Clamp(param, 0, kMaxColours); break;
        case W_clbrdrt: case W_clbrdrl: case W_clbrdrb: case W_clbrdrr: case W_trbrdrt:
        case W_trbrdrl: case W_trbrdrb: case W_trbrdrr: case W_trbrdrh: case W_trbrdrv:
            borderSide = true;
            break;
        // paragraph borders: the styles that follow are not the table's
        case W_brdrt: case W_brdrb: case W_brdrl: case W_brdrr: case W_box:
            borderSide = false;
            break;
        case W_brdrs: case W_brdrth: case W_brdrsh: case W_brdrdb: case W_brdrdot:
        case W_brdrdash: case W_brdrhair: case W_brdrtriple: case W_brdrinset:
        case W_brdroutset:
            if (borderSide)
                row.border = true;
            break;
        default: break;
        }
    }
};

} // namespace kg::rtf
