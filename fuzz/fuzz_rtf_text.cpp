// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the plain-text path of the RTF reader (what `kestrana-rtf --text`
// and the search read): no document, no layout, so thousands of inputs a second.
#include "richtext/rtfreader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    bool ok = false;
    const QString text = kg::RtfToPlainText(bytes, &ok);
    // Refused exactly when the input does not look like RTF, and then with nothing read.
    if (ok != kg::LooksLikeRtf(bytes) || (!ok && !text.isEmpty()))
        std::abort();
    return 0;
}
