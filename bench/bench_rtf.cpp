// SPDX-License-Identifier: GPL-3.0-or-later
// Rich text: reading a 1 MB and a 10 MB RTF document (formatted text and tables) into a
// QTextDocument, its plain text, and laying it out and printing it to a PDF file with
// one-inch margins.  The plain text of kestrana-rtf is measured against Debian's
// `unrtf --text` on the same file in the same run (process start included for both).
#include "benchsupport.h"
#include "printing/printrichtext.h"
#include "richtext/richtextview.h"
#include "richtext/rtfreader.h"
#include "system/printer.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// The machine is shared: each figure is reported over a few repetitions (read the median).
void Repeat(benchmark::internal::Benchmark* b, int repetitions)
{
    b->Repetitions(repetitions)->ReportAggregatesOnly(true);
}
void Repeat3(benchmark::internal::Benchmark* b) { Repeat(b, 3); }
void Repeat5(benchmark::internal::Benchmark* b) { Repeat(b, 5); }

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A document as word processors write them: a font and colour table, headings, body
// paragraphs with bold, italic, underline, colour and size changes, accented letters as
// \'hh escapes and a few \u characters, and a table of four columns every tenth paragraph.
QByteArray MakeRtf(qsizetype targetBytes)
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
        "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}"
        "{\\f2\\fmodern\\fcharset0 Courier New;}}\n"
        "{\\colortbl ;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red0\\green0\\blue128;}\n"
        "{\\*\\generator Kestrana bench;}\\viewkind4\\uc1\\pard\\f0\\fs24\n";
    rtf.reserve(targetBytes + 4096);
    for (int n = 1; rtf.size() < targetBytes; ++n) {
        if (n % 25 == 1)
            rtf += "\\pard\\sb240\\sa120\\keepn\\f1\\fs32\\b\\cf3 Chapter " + QByteArray::number(n / 25 + 1)
                   + ": the coup\\'e9 years\\cf0\\b0\\f0\\fs24\\par\n";
        rtf += "\\pard\\sa120\\fi360\\qj Paragraph " + QByteArray::number(n)
               + ". The \\b 1963 split-window\\b0  coup\\'e9 was delivered to a \\i small caf\\'e9 owner\\i0  in "
                 "M\\'e1laga; the \\ul original jack\\ulnone  is still in its canvas bag, and the "
                 "\\cf2 fuel-injected 327\\cf0  made 360\\~hp at 6,000\\~rpm \\u8212? or so the owner's "
                 "registry says.  Judges at the regional concours scored it {\\fs20 twice}, the second "
                 "time in the rain, with the \\f2 numbers-matching\\f0  engine block on show.\\par\n";
        if (n % 10 == 0) {
            rtf += "\\pard\\sa60\\b Options and prices\\b0\\par\n";
            for (int r = 0; r < 6; ++r) {
                rtf += "\\trowd\\trgaph108\\trleft0\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                       "\\cellx2400\\cellx4800\\cellx7200\\cellx9600\n\\pard\\intbl ";
                rtf += "RPO " + QByteArray::number(n * 10 + r) + "\\cell Power windows\\cell \\qr $"
                       + QByteArray::number(59 + r * 7) + ".20\\cell \\ql 1,"
                       + QByteArray::number(100 + r * 37) + " built\\cell\\row\n";
            }
            rtf += "\\pard\\sa120\n";
        }
    }
    rtf += "}\n";
    return rtf;
}

// The benchmark documents, written once: size in MB -> file.
QString DocumentFile(int megabytes)
{
    static std::map<int, QString> files;
    auto it = files.find(megabytes);
    if (it != files.end())
        return it->second;
    const QString path = Folder().path() + QStringLiteral("/bench%1mb.rtf").arg(megabytes);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(MakeRtf(qsizetype(megabytes) << 20));
    return files[megabytes] = path;
}

QByteArray Document(int megabytes)
{
    QFile f(DocumentFile(megabytes));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reading into a document: bytes per second is the figure.
void BM_ReadIntoDocument(benchmark::State& state)
{
    const QByteArray rtf = Document(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        if (!kg::ReadRtf(rtf, &doc)) {
            state.SkipWithError("not read");
            return;
        }
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadIntoDocument)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Repeat5);

// The plain text in process, without a document.
void BM_PlainText(benchmark::State& state)
{
    const QByteArray rtf = Document(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(kg::RtfToPlainText(rtf).size());
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_PlainText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Repeat5);

// Loading the file into the view, laying it out page by page and printing it to PDF, as the
// viewer's print button does.
void BM_LayoutAndPrint(benchmark::State& state)
{
    const QString file = DocumentFile(int(state.range(0)));
    const QString pdf = Folder().path() + QStringLiteral("/out.pdf");
    qputenv("KESTRANA_PRINT_PDF", pdf.toLocal8Bit());
    kg::Printer::Instance().Reset();
    for (auto _ : state) {
        kg::RichTextView view;
        if (!view.loadFile(file)) {
            state.SkipWithError("not loaded");
            return;
        }
        kg::PrintRichText(&view, 1440, 1440, 1440, 1440);
    }
    state.counters["PDF_KB"] = double(QFile(pdf).size()) / 1024.0;
}
BENCHMARK(BM_LayoutAndPrint)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Apply(Repeat3);

// The plain text from the command line, process start included: kestrana-rtf against unrtf.
void PlainTextTool(benchmark::State& state, const QString& program, const QStringList& options)
{
    if (program.isEmpty()) {
        state.SkipWithError("not installed (the unrtf package)");
        return;
    }
    const QString file = DocumentFile(int(state.range(0)));
    for (auto _ : state)
        if (kgbench::RunProcess(program, options + QStringList{file}) != 0) {
            state.SkipWithError("failed");
            return;
        }
    state.SetBytesProcessed(state.iterations() * QFile(file).size());
}

void BM_KestranaRtfText(benchmark::State& state)
{
    PlainTextTool(state, QStringLiteral(KG_RTF_TOOL), {QStringLiteral("--text")});
}
BENCHMARK(BM_KestranaRtfText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Repeat3);

void BM_UnrtfText(benchmark::State& state)
{
    PlainTextTool(state, QStandardPaths::findExecutable(QStringLiteral("unrtf")), {QStringLiteral("--text")});
}
BENCHMARK(BM_UnrtfText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(Repeat3);

// Prints how many times faster kestrana-rtf --text is than unrtf --text for each size
// (median against median).
void PrintRatios(const kgbench::TimesReporter::Times& times)
{
    for (const char* size : {"1", "10"}) {
        const auto ours = times.find(std::string("BM_KestranaRtfText/") + size + "/repeats:3/real_time_median");
        const auto theirs = times.find(std::string("BM_UnrtfText/") + size + "/repeats:3/real_time_median");
        if (ours != times.end() && theirs != times.end() && ours->second > 0)
            std::printf("%s MB plain text: kestrana-rtf is %.1f times as fast as unrtf\n", size,
                        theirs->second / ours->second);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = kgbench::StartBenchmarks(argc, argv);
    if (!app)
        return 1;
    kgbench::TimesReporter reporter(PrintRatios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
