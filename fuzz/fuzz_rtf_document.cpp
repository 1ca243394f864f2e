// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the document path of the RTF reader: reads the input into a
// QTextDocument (fonts, tables, pictures) and lays the document out, as the viewer and the
// printed pages do.
#include "richtext/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // QTextDocument layout needs a QGuiApplication, and a headless one here.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Bad pictures and fonts make Qt print warnings for nearly every input; only critical
    // and fatal messages are worth showing.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    static int argc = 1;
    static char name[] = "fuzz_rtf_document";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QTextDocument doc;
        const bool read = kg::ReadRtf(bytes, &doc);
        // Refused exactly when the input does not look like RTF.
        if (read != kg::LooksLikeRtf(bytes))
            std::abort();
        if (read)
            doc.documentLayout()->documentSize();
    }
    // Qt trims its font and glyph caches from timers; without an event loop they would
    // only grow from one input to the next.
    QCoreApplication::processEvents();
    return 0;
}
