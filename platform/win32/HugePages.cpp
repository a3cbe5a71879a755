#include "platform/HugePages.h"

// Windows gives large pages only to a process holding SeLockMemoryPrivilege,
// and never to memory already allocated: the buffer stays in small pages.
void AdviseHugePages(const void *, std::size_t) {}
