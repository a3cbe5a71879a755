/*
 * Builds the error table at compile time by joining three ranges of rows, and stops the build
 * unless the codes strictly ascend, as the binary search in ErrorText needs.
 */
#include "errors/ErrorTable.h"

#include "ErrorRows0To999.h"
#include "ErrorRows1000To1299.h"
#include "ErrorRows1300Up.h"

namespace {

// The sizes come from the arrays, so a row added or removed without changing kErrorRowCount fails
// to compile.
template <std::size_t A, std::size_t B, std::size_t C>
constexpr std::array<ErrorRow, A + B + C> Joined(const ErrorRow (&first)[A], const ErrorRow (&second)[B],
                                                 const ErrorRow (&third)[C])
{
    std::array<ErrorRow, A + B + C> rows{};
    std::size_t next = 0;
    for (const ErrorRow &row : first)
        rows[next++] = row;
    for (const ErrorRow &row : second)
        rows[next++] = row;
    for (const ErrorRow &row : third)
        rows[next++] = row;
    return rows;
}

constexpr bool AscendingByCode(const std::array<ErrorRow, kErrorRowCount> &rows)
{
    // Equal neighbours fail too, so a duplicate code stops the build.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i - 1].code >= rows[i].code)
            return false;
    return true;
}

} // namespace

// Russian wording of the Windows system messages, each ending in "!", kept in
// one file per range of codes.
constexpr std::array<ErrorRow, kErrorRowCount> kErrorTable =
    Joined(kErrorRows0To999, kErrorRows1000To1299, kErrorRows1300Up);

static_assert(AscendingByCode(kErrorTable), "the lookup is a binary search over the codes");
