// libFuzzer target: reads the input as RTF into a document, lays the document out, and
// reads it again as plain text.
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
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QTextDocument doc;
        if (kg::ReadRtf(bytes, &doc))
            doc.documentLayout()->documentSize();
    }
    bool ok = false;
    const QString text = kg::RtfToPlainText(bytes, &ok);
    if (ok != kg::LooksLikeRtf(bytes) || (!ok && !text.isEmpty()))
        std::abort();
    // Qt trims its font and glyph caches from timers; without an event loop they would
    // only grow from one input to the next.
    QCoreApplication::processEvents();
    return 0;
}
