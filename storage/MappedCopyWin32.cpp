#include "storage/MappedCopy.h"

#include <cstring>

// Windows refuses to cut a file while any process has it mapped, so a mapped page cannot vanish
// under the copy as it can elsewhere: what is left is a disk that fails to read, which the system
// reports as an error of the process, like any other.
bool copyFromMapping(void *to, const void *from, std::size_t n)
{
    std::memcpy(to, from, n);
    return true;
}
