// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan.h"

#include "documents.h"
#include "media.h"
#include "names.h"
#include "pictures.h"

#include <QCryptographicHash>
#include <QSet>

#include <cstdio>

namespace sd {

namespace {

// Folder names as they stand on disk.  The program resolves names without regard to case,
// so the small disc spells the rich-text folder differently on purpose.
struct Folders {
    // SmallDisc overrides only richtext, to "RichText"; every other folder is spelled the same on
    // both discs.
    QString photos = "kestranas", clipart = "clipart", front = "embfront", rear = "embrear",
            side = "embside", scripts = "scripts", graphics = "graphics", ads = "ads",
            brochures = "Brochures", oversize = "OverSize", richtext = "richtext",
            movies = "movies", wav = "wav", indeo = "IndeoVideo";
};

// Collects entries; a second name that differs only in case from one already planned is
// the same file on a disc that ignores case, so the first spelling wins.
class Plan {
public:
    // small_ makes AddCard scale every card down and is read by the photo and movie helpers
    // through Small().
    explicit Plan(bool small) : small_(small) {}
    bool Small() const { return small_; }
    // The key is lower-cased folder plus name, so a duplicate is dropped together with its
    // preparer. The order of Add calls therefore decides both the spelling and the content that
    // ship: "53A.JPG" added before "53a.jpg" makes the second one vanish.
    void Add(const QString& folder, const QString& name, Preparer make)
    {
        const QString key = folder.toLower() + '/' + name.toLower();
        if (seen_.contains(key))
            return;
        seen_.insert(key);
        entries_.append({folder, name, std::move(make)});
    }
    // On the small disc the card is scaled to fit 64×64 with its aspect kept: 640×480 becomes
    // 64×48 and 850×1100 becomes 49×64.
    void AddCard(const QString& folder, Card card)
    {
        if (small_)
            card.size = card.size.scaled(64, 64, Qt::KeepAspectRatio);
        const QString name = card.file;
        Add(folder, name, JpegOf(card));
    }
    void AddDocument(const QString& folder, DocInfo doc)
    {
        const QString name = doc.file;
        // Two stages: calling the preparer renders the document's picture, and calling the encoder
        // it returns builds the document bytes. doc and picture are captured by value so the
        // encoder holds no references into the plan.
        Add(folder, name, [doc]() -> Encoder {
            const QImage picture = DocumentPicture(doc);
            return [doc, picture] { return MakeDocument(doc, picture); };
        });
    }
    // A file that draws nothing: all of it is made in the parallel step.
    void AddBytes(const QString& folder, const QString& name, Encoder make)
    {
        // The preparer does nothing but hand back the encoder, so all work happens when the
        // encoder runs.
        Add(folder, name, [make] { return make; });
    }
    // Rendering happens in the preparer and JPEG encoding in the encoder; with truncate the
    // encoder returns the cut JPEG from TruncatedJpeg.
    static Preparer JpegOf(const Card& card, bool truncate = false)
    {
        return [card, truncate]() -> Encoder {
            const QImage image = RenderCard(card);
            return [image, truncate] {
                const QByteArray jpeg = EncodeJpeg(image);
                return truncate ? TruncatedJpeg(jpeg) : jpeg;
            };
        };
    }
    // Moves the entries out; seen_ is kept, so a later Add of an already planned name is still
    // dropped.
    QList<Entry> Take() { return std::move(entries_); }

private:
    bool small_;
    QSet<QString> seen_;
    QList<Entry> entries_;
};

// Byte 5 of the SHA-1 of the key modulo modulo: a stable number from 0 to modulo − 1 for a given
// key; modulo must be positive.
int Digest(const QString& key, int modulo)
{
    const QByteArray h = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return static_cast<unsigned char>(h[5]) % modulo;
}

// Text before the first dot; a name without a dot gives indexOf −1, and left(−1) returns the whole
// name.
QString Stem(const QString& file) { return file.left(file.indexOf('.')); }

// ---- Documents ---------------------------------------------------------------------------

// Documents that are longer than the usual few paragraphs, or carry a picture or a table.
struct DocExtra {
    const char* name;
    int paragraphs;
    DocInfo::Picture picture;
    bool table;
};
// Matched against document names without regard to case, so "ENGINES.rtf" also applies to
// "engines.rtf".
const DocExtra kDocExtras[] = {
    {"53desc.rtf", 36, DocInfo::Picture::Png, false},
    {"78desc.rtf", 36, DocInfo::Picture::Png, false},
    {"63desc.rtf", 5, DocInfo::Picture::Png, false},
    {"97desc.rtf", 5, DocInfo::Picture::Jpeg, false},
    {"a0desc.rtf", 4, DocInfo::Picture::Jpeg, false},
    {"a1desc.rtf", 4, DocInfo::Picture::Jpeg, false},
    {"desc.rtf", 3, DocInfo::Picture::Png, false},
    {"intro.rtf", 4, DocInfo::Picture::Png, false},
    {"harrowby.rtf", 4, DocInfo::Picture::Png, false},
    {"idkesta.rtf", 6, DocInfo::Picture::Jpeg, false},
    {"timeline.rtf", 36, DocInfo::Picture::None, true},
    {"glossary.rtf", 12, DocInfo::Picture::None, false},
    {"ENGINES.rtf", 4, DocInfo::Picture::None, true},
    {"credits.rtf", 3, DocInfo::Picture::None, true},
};

// Paragraph count and picture stay at DocInfo's defaults unless a kDocExtras entry matches. Names
// containing "stats" or "features" always get a statistics table; a matching extra can add a table
// but never removes one. seed goes to StatisticsTable for the table's contents.
DocInfo Document(const QString& file, const QString& title, int seed)
{
    DocInfo d;
    d.file = file;
    d.title = title;
    const bool statistics = file.contains("stats", Qt::CaseInsensitive) ||
                            file.contains("features", Qt::CaseInsensitive);
    bool table = statistics;
    for (const DocExtra& x : kDocExtras)
        if (file.compare(QLatin1String(x.name), Qt::CaseInsensitive) == 0) {
            d.paragraphs = x.paragraphs;
            d.picture = x.picture;
            table = table || x.table;
        }
    if (table)
        d.table = StatisticsTable(title, seed);
    return d;
}

// Per year: one document per kind, named RichTextCode plus the kind's suffix with the year put
// into the title's %1, then the booklet details document, then a nostalgia document for years in
// NostalgiaYears. Example for 2000: "a0" plus each suffix, and "A0.rtf" titled "2000 Details".
void AddYearDocuments(Plan& plan, const Folders& f, int year)
{
    const QString y = QString::number(year);
    for (const Named& kind : YearDocumentKinds())
        plan.AddDocument(f.richtext, Document(RichTextCode(year) + kind.name,
                                              QString::fromUtf8(kind.title).arg(y), year));
    DocInfo details = Document(BookletCode(year) + ".rtf", y + " Details", year);
    // Set after Document, so the details document always has two paragraphs whatever an extra
    // says.
    details.paragraphs = 2;
    plan.AddDocument(f.richtext, details);
    if (NostalgiaYears().contains(year))
        plan.AddDocument(f.richtext, Document("nostalgia" + YearCode(year) + ".rtf", "Nostalgia " + y, year));
}

void AddNamedDocuments(Plan& plan, const Folders& f, const QList<Named>& table)
{
    // The seed restarts at 1 for each table, so the first document of every table gets seed 1.
    int seed = 0;
    for (const Named& n : table)
        plan.AddDocument(f.richtext, Document(n.name, n.title, ++seed));
}

// ---- Photographs -------------------------------------------------------------------------

struct PhotoSet {
    QString code;     // "53", "A0", "DR" …
    QString subject;  // "1978" or the category caption
    // True for model-year sets, false for categories.
    bool year;
    // Only categories whose Statistics button shows details documents; AddPhoto then adds one per
    // photograph.
    bool details;
};

// Model years come first in year-bar order, then the categories in table order; FullDisc uses each
// set's index as the mix for FullPhotoName.
QList<PhotoSet> AllPhotoSets()
{
    QList<PhotoSet> sets;
    for (int year : ModelYears())
        sets.append({PhotoCode(year), QString::number(year), true, false});
    for (const Category& c : Categories())
        sets.append({c.code, c.caption, false, c.details});
    return sets;
}

// Photograph k (0-based) of a code.  Emblem photographs carry a five-character key
// ("EM001") that two photographs share, because their details go by those five characters.
QString FullPhotoName(const QString& code, int k, int mix)
{
    // Emblem stems run EM001A, EM001B, EM002A …: k/2+1 numbers the pair and k%2 picks A or B.
    // Other codes append one letter, "53" with k 2 giving "53C"; FullDisc's counts go up to 12,
    // letter L.
    const QString stem = code == "EM" ? QStringLiteral("EM00%1%2").arg(k / 2 + 1).arg(QChar('A' + k % 2))
                                      : code + QChar('A' + k);
    // Varies the case of some names: with k 1 and mix 0 the remainder is 1, giving "53b.jpg"; with
    // k 3 and mix 1 it is 4, giving "53D.JPG"; other remainders keep the stem as built.
    switch ((k + mix) % 5) {
    case 1: return stem.toLower() + ".jpg";
    case 4: return stem.toUpper() + ".JPG";
    default: return stem + ".jpg";
    }
}

Card PhotoCard(const PhotoSet& s, int k, const QString& file, bool small)
{
    Card c;
    c.look = Look::Photo;
    // Small-disc photographs are 64×48 with a short "code #n" headline, since longer text would
    // not fit.
    c.size = small ? QSize(64, 48) : QSize(640, 480);
    c.background = ColourFor(s.code);
    if (small)
        c.headline = QStringLiteral("%1 #%2").arg(s.code).arg(k + 1);
    else if (s.year)
        c.headline = QStringLiteral("%1 — photo %2").arg(s.subject).arg(k + 1);
    else
        c.headline = QStringLiteral("category %1 — photo %2").arg(s.code).arg(k + 1);
    c.caption = s.year ? "Model year " + s.subject : s.subject;
    c.file = file;
    return c;
}

void AddPhoto(Plan& plan, const Folders& f, const PhotoSet& s, int k, const QString& file)
{
    // Goes through Plan::Add, not AddCard, so the size chosen by PhotoCard is not scaled again.
    plan.Add(f.photos, file, Plan::JpegOf(PhotoCard(s, k, file, plan.Small())));
    if (s.details) {
        // Emblem photographs share a details document per five-character key: EM001A.jpg and
        // EM001B.jpg both map to em001.rtf, and the second is dropped by Plan::Add. Other
        // photographs get their stem, so "53b.jpg" gives "53b.rtf".
        const QString key = s.code == "EM" ? file.left(5) : Stem(file);
        const QString title = s.code == "EM" ? QStringLiteral("%1 — %2 details").arg(s.subject, key.toUpper())
                                             : QStringLiteral("%1 — photo %2 details").arg(s.subject).arg(k + 1);
        DocInfo d = Document(key.toLower() + ".rtf", title, k);
        d.paragraphs = 1;
        plan.AddDocument(f.richtext, d);
    }
}

void AddPhotoReadme(Plan& plan, const Folders& f)
{
    // A text file among the photographs, with CRLF line endings.
    plan.AddBytes(f.photos, "readme.txt", [] {
        return QByteArray("Sample content disc.\r\nThis folder holds the photographs; this text file "
                          "is not one of them.\r\n");
    });
}

// ---- Pictures of the other folders ---------------------------------------------------------

Card Picture(Look look, QSize size, const QString& colourKey, const QString& headline,
             const QString& caption, const QString& file)
{
    Card c;
    c.look = look;
    c.size = size;
    c.background = ColourFor(colourKey);
    c.headline = headline;
    c.caption = caption;
    c.file = file;
    return c;
}

// Sizes double as markers: AddEmblem gives the Script look to any call passing kScript, whatever
// the folder.
const QSize kNose(180, 110), kRear(160, 100), kSide(140, 90), kScript(300, 70), kClip(320, 220);
const QSize kUpright(850, 1100), kWide(1300, 850), kSeries(1000, 1300);

void AddEmblem(Plan& plan, const QString& folder, QSize size, const QString& code, const QString& what,
               const QString& file)
{
    // The code is both the colour key and the headline, so every emblem of one year shares a
    // colour.
    plan.AddCard(folder, Picture(size == kScript ? Look::Script : Look::Emblem, size, code, code, what, file));
}

// Each picture is coloured by its file name, headed by the table's title and has no caption.
void AddNamedPictures(Plan& plan, const QString& folder, const QList<Named>& table, Look look, QSize size)
{
    for (const Named& n : table)
        plan.AddCard(folder, Picture(look, size, n.name, n.title, QString(), n.name));
}

void AddGraphics(Plan& plan, const Folders& f)
{
    for (const Decoration& d : Graphics())
        plan.AddCard(f.graphics, Picture(Look::Plain, QSize(d.width, d.height), d.name, d.title, "graphics", d.name));
}

void AddIndeo(Plan& plan, const Folders& f)
{
    // The file holds a short shell script that prints a message and exits 0.
    plan.AddBytes(f.indeo, "iv5play.exe", [] {
        return QByteArray("#!/bin/sh\n"
                          "# Sample stand-in for the video driver installer of the content disc.\n"
                          "echo \"Indeo video installer (sample): nothing to install.\"\n"
                          "exit 0\n");
    });
}

void AddSound(Plan& plan, const Folders& f, int index)
{
    const Sound& s = SoundEffects().at(index);
    // The startup sound is built from PassbySamples with WavFile's default encoding; every other
    // effect is synthesised from its index.
    if (QLatin1String(s.file) == QLatin1String(kStartupSound)) {
        plan.AddBytes(f.wav, s.file, [] { return WavFile(PassbySamples()); });
        return;
    }
    // Durations cycle through 0.3 … 1.0 seconds with index % 8: index 10 gives 0.5 seconds.
    const double seconds = 0.3 + 0.1 * (index % 8);
    plan.AddBytes(f.wav, s.file, [index, seconds] {
        return WavFile(EffectSamples(index, seconds), EffectEncoding(index));
    });
}

void AddMovie(Plan& plan, const Folders& f, int index)
{
    const Movie& m = Movies().at(index);
    MovieInfo movie;
    movie.title = m.title;
    movie.file = m.file;
    // Each movie's voice number is 29 plus its index.
    movie.voice = 29 + index;
    if (plan.Small()) {
        movie.size = QSize(160, 120);
        movie.frames = 10;
    }
    // The full disc's movies take turns in the codecs of the time; the small disc's are
    // Motion JPEG, so that it stays the same byte for byte and needs no ffmpeg.
    const VideoCodec codec = plan.Small() ? VideoCodec::MotionJpeg : static_cast<VideoCodec>(index % 3);
    // Frames are drawn when the preparer runs; the AVI is built in Motion JPEG and transcoded when
    // the encoder runs. An empty Transcode result counts as failure: a warning goes to stderr and
    // the Motion JPEG file is kept.
    plan.Add(f.movies, m.file, [movie, codec]() -> Encoder {
        const QList<QImage> frames = MovieFrames(movie);
        return [movie, frames, codec] {
            const QByteArray mjpeg = AviFile(movie, frames);
            const QByteArray encoded = Transcode(mjpeg, codec);
            if (!encoded.isEmpty())
                return encoded;
            std::fprintf(stderr, "kestrana-sampledisc: ffmpeg cannot re-encode %s; kept in Motion JPEG\n",
                         qPrintable(movie.file));
            return mjpeg;
        };
    });
}

QString YearText(int year) { return QString::number(year); }

} // namespace

// Sections run in a fixed order and Plan::Add keeps the first spelling, so each table of names the
// program spells out is added before the year rules of its folder; a year rule producing the same
// name is then dropped.
QList<Entry> FullDisc()
{
    Plan plan(false);
    const Folders f;

    // Photographs: a few to a dozen per year and category, and their details documents.
    const QList<PhotoSet> sets = AllPhotoSets();
    for (int i = 0; i < sets.size(); ++i) {
        // Each set gets 2 to 12 photographs: Digest gives 0…10 from the code, so the same code
        // always gets the same count.
        const int count = 2 + Digest(sets[i].code, 11);
        for (int k = 0; k < count; ++k)
            AddPhoto(plan, f, sets[i], k, FullPhotoName(sets[i].code, k, i));
    }
    AddPhotoReadme(plan, f);

    // Clip art: one drawing per year (one with an upper-case extension) and the named ones.
    for (int year : ModelYears())
        plan.AddCard(f.clipart, Picture(Look::Drawing, kClip, YearText(year), "Clip art " + YearText(year),
                                        QString(), YearText(year) + (year == 1954 ? ".JPG" : ".jpg")));
    for (const Named& n : NamedClipArt())
        plan.AddCard(f.clipart, Picture(Look::Drawing, kClip, n.name, "Clip art", n.title, n.name));

    // Emblems and scripts: the names spelled out by the program first, then the year rules.
    AddNamedPictures(plan, f.front, NamedNoseEmblems(), Look::Emblem, kNose);
    AddNamedPictures(plan, f.rear, NamedRearEmblems(), Look::Emblem, kRear);
    AddNamedPictures(plan, f.side, NamedSideEmblems(), Look::Emblem, kSide);
    AddNamedPictures(plan, f.scripts, NamedScripts(), Look::Script, kScript);
    for (int year : ModelYears()) {
        const QString yc = YearCode(year), y = YearText(year);
        AddEmblem(plan, f.front, kNose, y, "nose emblem", "emb" + yc + "f.jpg");
        if (!YearsWithoutRearEmblem().contains(year))
            AddEmblem(plan, f.rear, kRear, y, "rear emblem", "emb" + yc + "r.jpg");
        // Years sharing the 1991 side emblem get no file of their own, and years without one get
        // none either.
        if (!YearsWithoutSideEmblem().contains(year) && !YearsSharingSideEmblem91().contains(year))
            AddEmblem(plan, f.side, kSide, y, "side emblem", "emb" + yc + "s.jpg");
        AddEmblem(plan, f.scripts, kScript, y, "script", "scri" + yc + ".jpg");
    }

    AddGraphics(plan, f);

    // Advertisements and brochure covers.
    AddNamedPictures(plan, f.ads, NamedAds(), Look::Poster, kUpright);
    for (int year : ModelYears()) {
        // Wide-page years get the landscape size for both their advertisement and their brochure.
        const QSize page = WidePageYears().contains(year) ? kWide : kUpright;
        const QString y = YearText(year);
        if (!YearsWithoutAd().contains(year))
            plan.AddCard(f.ads, Picture(Look::Poster, page, y, y + " Advertisement", "magazine advertisement",
                                        YearCode(year) + "gmco00.jpg"));
        plan.AddCard(f.brochures, Picture(Look::Poster, page, y, y + " Brochure",
                                          "Marketing Brochure Cover", "br" + y + ".jpg"));
    }
    AddNamedPictures(plan, f.brochures, NamedBrochures(), Look::Poster, kUpright);

    // The illustrated series.
    for (int n = 1; n <= IllustrationTitles().size(); ++n)
        plan.AddCard(f.oversize, Picture(Look::Poster, kSeries, IllustrationFile(n),
                                          QStringLiteral("Illustration %1").arg(n),
                                          IllustrationTitles().at(n - 1), IllustrationFile(n)));

    // Documents.
    for (int year : ModelYears())
        AddYearDocuments(plan, f, year);
    AddNamedDocuments(plan, f, CategoryDocuments());
    AddNamedDocuments(plan, f, ReferenceDocuments());

    for (int i = 0; i < Movies().size(); ++i)
        AddMovie(plan, f, i);
    for (int i = 0; i < SoundEffects().size(); ++i)
        AddSound(plan, f, i);
    AddIndeo(plan, f);
    return plan.Take();
}

// A hand-picked subset whose names mix cases and odd spellings; with the small flag every card is
// scaled to fit 64×64.
QList<Entry> SmallDisc()
{
    Plan plan(true);
    Folders f;
    f.richtext = "RichText";

    // Photographs: {code, file names}.  See plan.h for what each run is there to test.
    const struct {
        const char* code;
        QList<const char*> files;
    } kPhotos[] = {
        {"53", {"53A.JPG", "53b.jpg", "53C.jpg"}},
        {"54", {"54A.jpg"}},
        {"55", {"55A.jpg", "55 wide.jpg", "55\xc3\xa9.jpg"}},
        {"56", {"56A.jpg", "56B.JPG", "56C.jpg"}},
        {"99", {"99A.jpg", "99b.jpg"}},
        {"A0", {"a0a.jpg", "A0B.jpg"}},
        {"A1", {"A1A.jpg"}},
        {"AZ", {"AZA.jpg", "azb.jpg"}},
        {"BC", {"BCA.jpg"}},
        {"CC", {"CCA.jpg", "CCB.jpg"}},
        {"CV", {"CVA.jpg", "CVB.jpg"}},
        {"EM", {"EM001A.jpg", "EM001B.jpg", "EM002A.jpg"}},
        {"FM", {"FMA.jpg"}},
        {"MN", {"MNA.jpg"}},
    };
    for (const auto& run : kPhotos) {
        const QString code = run.code;
        const Category* cat = FindCategory(code);
        // A code with no category counts as a year set whose subject is the code itself, so "53"
        // is captioned "Model year 53". details is false, so no details documents are made here;
        // kDocs lists cva.rtf and em001.rtf by hand.
        const PhotoSet set{code, cat ? QString(cat->caption) : code, cat == nullptr, false};
        for (int k = 0; k < run.files.size(); ++k) {
            // Names are read as UTF-8, so the byte escape in one of them becomes a single
            // non-ASCII character.
            const QString file = QString::fromUtf8(run.files[k]);
            // Only "56B.JPG" is written as a truncated JPEG that no reader can decode.
            plan.Add(f.photos, file, Plan::JpegOf(PhotoCard(set, k, file, true), file == "56B.JPG"));
        }
    }
    AddPhotoReadme(plan, f);

    for (const char* name : {"1953.jpg", "1954.JPG", "2001.jpg", "Bonus.jpg", "skkesta.jpg"})
        plan.AddCard(f.clipart, Picture(Look::Drawing, kClip, name, QString(name).left(4), QString(), name));
    AddEmblem(plan, f.front, kNose, "1953", "nose emblem", "emb53f.jpg");
    AddEmblem(plan, f.front, kNose, "1954", "nose emblem", "emb54f.jpg");
    AddEmblem(plan, f.rear, kRear, "1956", "rear emblem", "emb56r.jpg");
    AddEmblem(plan, f.side, kSide, "1956", "side emblem", "emb56s.jpg");
    AddEmblem(plan, f.scripts, kScript, "1953", "script", "scri53.jpg");
    AddGraphics(plan, f);
    plan.AddCard(f.ads, Picture(Look::Poster, kUpright, "1953", "1953 Advertisement", QString(), "53gmco00.jpg"));
    plan.AddCard(f.ads, Picture(Look::Poster, kUpright, "2001", "2001 Advertisement", QString(), "01gmco00.jpg"));
    AddNamedPictures(plan, f.ads, NamedAds(), Look::Poster, kUpright);
    for (const char* year : {"1953", "1976"})
        plan.AddCard(f.brochures, Picture(Look::Poster, kUpright, year, QString(year) + " Brochure", QString(),
                                          "br" + QString(year) + ".jpg"));
    AddNamedPictures(plan, f.brochures, NamedBrochures(), Look::Poster, kUpright);
    for (int n : {1, 9, 10, 41, 42})
        plan.AddCard(f.oversize, Picture(Look::Poster, kSeries, IllustrationFile(n),
                                          QStringLiteral("Illustration %1").arg(n),
                                          IllustrationTitles().at(n - 1), IllustrationFile(n)));

    // Documents: {file, title}.  CVB.jpg has no details document, CVA.jpg has one.
    const struct {
        const char* file;
        const char* title;
    } kDocs[] = {
        {"desc.rtf", "Description"},
        {"intro.rtf", "Introduction"},
        {"zrdesc.rtf", "1990-1995 ZR-1 Description"},
        {"credits.rtf", "Credits"},
        {"harrowby.rtf", "The Illustrated Kestrana"},
        {"sshelp.rtf", "Install Screen Saver Help"},
        {"53desc.rtf", "1953 Description"},
        {"53OPTS.rtf", "Options 1953"},
        {"53stats.rtf", "1953 Statistics"},
        {"53colors.rtf", "1953 Colors"},
        {"53.rtf", "1953 Details"},
        {"54desc.rtf", "1954 Description"},
        {"54.rtf", "1954 Details"},
        {"a0desc.rtf", "2000 Description"},
        {"a1desc.rtf", "2001 Description"},
        {"nostalgia56.rtf", "Nostalgia 1956"},
        {"C12desc.rtf", "Callaway C12 Description"},
        {"cva.rtf", "Custom Kestranas — photo 1 details"},
        {"em001.rtf", "Kestrana Emblems — EM001 details"},
    };
    int seed = 0;
    for (const auto& d : kDocs)
        plan.AddDocument(f.richtext, Document(d.file, QString::fromUtf8(d.title), ++seed));

    AddMovie(plan, f, 0);
    // Each sound is found by file name; a name missing from SoundEffects adds nothing, and a name
    // listed twice is added once because Plan::Add drops the repeat.
    for (const char* name : {"passby.wav", "backfrng.wav", "car_door.wav"})
        for (int i = 0; i < SoundEffects().size(); ++i)
            if (QLatin1String(SoundEffects()[i].file) == QLatin1String(name))
                AddSound(plan, f, i);
    AddIndeo(plan, f);
    return plan.Take();
}

QList<Entry> FormatSamples()
{
    // All files go in the top folder (an empty folder name). The small flag only matters to
    // AddCard, which is not used here.
    Plan plan(true);
    // The same sound in every encoding, so that the files can be compared with each other:
    // 16-bit PCM at the disc's rate, and the small encodings of the time at each rate they
    // were recorded at, with an odd and an even number of samples (an 8-bit sound of odd
    // length has an odd data chunk and a pad byte after it).
    plan.AddBytes(QString(), QStringLiteral("pcm16.wav"), [] { return WavFile(EffectSamples(3, 0.4), WaveEncoding::Pcm16); });
    const struct {
        const char* name;
        WaveEncoding encoding;
    } kWaves[] = {
        {"pcm8", WaveEncoding::Pcm8}, {"ima-adpcm", WaveEncoding::ImaAdpcm}, {"ms-adpcm", WaveEncoding::MsAdpcm},
        {"alaw", WaveEncoding::ALaw}, {"mulaw", WaveEncoding::MuLaw},
    };
    for (const auto& w : kWaves)
        for (const int rate : kFormatRates)
            for (const bool odd : {false, true}) {
                const WaveEncoding encoding = w.encoding;
                // Example: A-law at a rate of 11025 with an odd count is named
                // "alaw-11025-odd.wav".
                const QString name = QStringLiteral("%1-%2-%3.wav")
                                         .arg(QString::fromLatin1(w.name))
                                         .arg(rate)
                                         .arg(odd ? QStringLiteral("odd") : QStringLiteral("even"));
                plan.AddBytes(QString(), name, [encoding, rate, odd] {
                    QList<qint16> samples = EffectSamples(3, kFormatSeconds, rate);
                    // Drops the last sample when the count's parity differs from the one wanted:
                    // 1001 samples with even wanted become 1000, with odd wanted they stay 1001.
                    if ((samples.size() % 2 == 1) != odd)
                        samples.removeLast();
                    return WavFile(samples, encoding, rate);
                });
            }
    // Voices run 4, 5, 6 in list order.
    int voice = 4;
    const struct {
        const char* name;
        VideoCodec codec;
    } kMovies[] = {
        {"mjpeg.avi", VideoCodec::MotionJpeg}, {"cinepak.avi", VideoCodec::Cinepak},
        {"msvideo1.avi", VideoCodec::MsVideo1},
    };
    for (const auto& m : kMovies) {
        MovieInfo movie;
        movie.title = QString::fromLatin1(m.name);
        movie.file = movie.title;
        movie.size = QSize(160, 120);
        movie.frames = 8;
        movie.voice = voice++;
        const VideoCodec codec = m.codec;
        plan.Add(QString(), m.name, [movie, codec]() -> Encoder {
            const QList<QImage> frames = MovieFrames(movie);
            // Unlike AddMovie, there is no fallback: the Transcode result is returned as it is,
            // even when empty.
            return [movie, frames, codec] { return Transcode(AviFile(movie, frames), codec); };
        });
    }
    return plan.Take();
}

} // namespace sd
