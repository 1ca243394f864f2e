// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Faults a test makes the file layer show where it cannot make a real file system fail: a
// test that may not mount a small or read-only file system of its own still sees a full
// disk, or a file that cannot be deleted, reported as the real failure would be.
#include <QString>
#include <functional>

namespace kg {

// The copies may write `bytes` more bytes; the write past them fails as on a full disk
// (ENOSPC).  A negative value lifts the limit (the normal state).
void SetWriteLimitForTesting(qint64 bytes);
// Deleting a file asks `fault` (the native path): a non-zero errno fails the deletion with
// it.  nullptr restores normal deletion.
void SetDeleteFaultForTesting(std::function<int(const QString&)> fault);

namespace detail {
// How many of `wanted` bytes a copy may write now: all of them unless a test set a limit,
// from which they are then taken.  `unused` gives back what was taken and not written.
qint64 TakeWriteAllowance(qint64 wanted);
void ReturnWriteAllowance(qint64 unused);
// The errno a test makes the deletion of `nativePath` fail with; 0 normally.
int DeleteFault(const QString& nativePath);
} // namespace detail

} // namespace kg
