// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/filefaults.h"

#include <algorithm>
#include <atomic>

namespace kg {

namespace {

// Copies run on the user-interface thread and, ahead of it, on a second one (copyahead.h).
std::atomic<qint64> g_writeLimit{-1};
std::function<int(const QString&)> g_deleteFault;

} // namespace

void SetWriteLimitForTesting(qint64 bytes)
{
    g_writeLimit.store(bytes < 0 ? -1 : bytes);
}

void SetDeleteFaultForTesting(std::function<int(const QString&)> fault)
{
    g_deleteFault = std::move(fault);
}

namespace detail {

qint64 TakeWriteAllowance(qint64 wanted)
{
    qint64 left = g_writeLimit.load();
    for (;;) {
        if (left < 0)
            return wanted;
        const qint64 granted = std::min(left, wanted);
        if (g_writeLimit.compare_exchange_weak(left, left - granted))
            return granted;
    }
}

void ReturnWriteAllowance(qint64 unused)
{
    qint64 left = g_writeLimit.load();
    while (left >= 0 && unused > 0 && !g_writeLimit.compare_exchange_weak(left, left + unused)) {
    }
}

int DeleteFault(const QString& nativePath)
{
    return g_deleteFault ? g_deleteFault(nativePath) : 0;
}

} // namespace detail

} // namespace kg
