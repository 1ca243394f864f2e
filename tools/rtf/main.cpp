// SPDX-License-Identifier: GPL-3.0-or-later
// kestrana-rtf: prints what the program's RTF reader makes of a document, for debugging
// documents and for measuring the reader.
//
//   kestrana-rtf --text FILE        the plain text
//   kestrana-rtf --html FILE        the document as HTML
//   kestrana-rtf --pdf OUT.pdf FILE the document printed with one-inch margins into a PDF
//
// Exits with 1 when the file cannot be read or is not RTF, 2 on a usage error.
#include "printing/printrichtext.h"
#include "richtext/richtextview.h"
#include "richtext/rtfreader.h"
#include "system/runtime.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

int Usage()
{
    std::fputs("usage: kestrana-rtf --text FILE | --html FILE | --pdf OUT.pdf FILE\n", stderr);
    return 2;
}

bool ReadFile(const char* path, QByteArray* data)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kestrana-rtf: cannot open %s\n", path);
        return false;
    }
    *data = file.readAll();
    return true;
}

void Write(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
}

// Documents are laid out with fonts, which needs a GUI application; without a display the
// offscreen platform serves.
std::unique_ptr<QApplication> GuiApp(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const char* mode = argv[1];
    const bool text = std::strcmp(mode, "--text") == 0;
    if ((text || std::strcmp(mode, "--html") == 0) && argc == 3) {
        // The plain text needs no document and so no GUI application: it starts faster.
        std::unique_ptr<QApplication> app = text ? nullptr : GuiApp(argc, argv);
        QByteArray data;
        if (!ReadFile(argv[2], &data))
            return 1;
        bool ok = false;
        const QString out = text ? kg::RtfToPlainText(data, &ok) : kg::RtfToHtml(data, &ok);
        if (!ok) {
            std::fprintf(stderr, "kestrana-rtf: %s is not an RTF document\n", argv[2]);
            return 1;
        }
        Write(out);
        return 0;
    }
    if (std::strcmp(mode, "--pdf") == 0 && argc == 4) {
        qputenv("KESTRANA_PRINT_PDF", argv[2]);
        auto app = GuiApp(argc, argv);
        kg::RichTextView view;
        if (!view.loadFile(QString::fromLocal8Bit(argv[3]))) {
            std::fprintf(stderr, "kestrana-rtf: cannot read %s as an RTF document\n", argv[3]);
            return 1;
        }
        try {
            kg::PrintRichText(&view, 1440, 1440, 1440, 1440);
        } catch (const kg::RuntimeError& e) {
            std::fprintf(stderr, "kestrana-rtf: printing failed: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    return Usage();
}
