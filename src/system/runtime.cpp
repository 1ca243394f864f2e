// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/runtime.h"

namespace kg {

// The what() text is built once here: number 53 with "File not found: x" gives "53: File not
// found: x". It is stored as UTF-8 bytes in the object, so what() can return a pointer into them
// for as long as the error lives.
RuntimeError::RuntimeError(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toUtf8())
{
}

// This is one process-wide object, created on first use. Trap and IgnoreErrors fill and clear it,
// so nested traps share the same one.
ErrObject& Err()
{
    static ErrObject err;
    return err;
}

bool Trap(const std::function<void()>& body, const std::function<void()>& onError)
{
    // RuntimeError is caught before std::exception because it derives from it. Out of memory is
    // stored as 7, and any other standard exception as Internal (51) with its what() text.
    // Anything not derived from std::exception passes straight through.
    try {
        body();
        return true;
    } catch (const RuntimeError& e) {
        Err().Number = e.number();
        Err().Description = e.description();
    } catch (const std::bad_alloc&) {
        Err().Number = 7;
        Err().Description = QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        Err().Number = rterr::Internal;
        Err().Description = QString::fromUtf8(e.what());
    }
    if (onError)
        onError();
    // The handler runs while Err() still holds the failure. The clear that follows means a caller
    // sees Number 0 once Trap has returned false.
    Err().Clear();
    return false;
}

// Err() is cleared before each step, so no step starts with an earlier failure pending. Three
// steps where only the second throws return 1.
int IgnoreErrors(std::initializer_list<std::function<void()>> steps)
{
    int failed = 0;
    for (const auto& step : steps) {
        Err().Clear();
        if (!Trap(step, nullptr))
            ++failed;
    }
    Err().Clear();
    return failed;
}

// Shrinking drops entries from the end, and growing appends empty strings. With 3 entries,
// redimPreserve(5) keeps entries 1–3 and adds two blanks; n = 0 empties the list and a negative n
// raises 9.
void VbList::redimPreserve(int n)
{
    if (n < 0)
        throw RuntimeError(rterr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    while (m_items.size() > n)
        m_items.removeLast();
    m_items.reserve(n);
    while (m_items.size() < n)
        m_items.append(QString());
}

// The list is 1-based: index 1 is m_items[0] and ubound() is the last entry. Index 0, or anything
// past the end, raises 9.
QString& VbList::operator()(int index)
{
    if (index < 1 || index > m_items.size())
        throw RuntimeError(rterr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return m_items[index - 1];
}

const QString& VbList::operator()(int index) const
{
    if (index < 1 || index > m_items.size())
        throw RuntimeError(rterr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return m_items[index - 1];
}

} // namespace kg
