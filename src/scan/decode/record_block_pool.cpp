#include "scan/decode/record_block_pool.h"

#include <atomic>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECORD_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RECORD_POOL_ASAN 1
#endif
#ifdef RECORD_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// A kept block holds the link to the next kept block in its first bytes.
struct Kept_Block {
  Kept_Block* next;
};

// Plain data with constant initialisation: no destructor runs at exit, so a record
// freed by another object's destructor then still finds the pool. The kept blocks
// stay reachable from here until the process ends.
struct Pool_State {
  std::atomic_flag busy = ATOMIC_FLAG_INIT;
  Kept_Block* head = nullptr;
  size_t kept = 0;
  size_t block_size = 0;
};
constinit Pool_State g_pool;

// A spin lock: a block changes hands in a few instructions, and the scan thread
// and the window thread rarely free records at the same moment.
class Lock {
 public:
  Lock() {
    while (g_pool.busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Lock() { g_pool.busy.clear(std::memory_order_release); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

// Under the address sanitizer a kept block is poisoned past its link, so that a
// record read after it was freed is still reported.
void Poison(Kept_Block* block, size_t size) {
#ifdef RECORD_POOL_ASAN
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(Kept_Block), size - sizeof(Kept_Block));
#else
  (void)block;
  (void)size;
#endif
}

void Unpoison(Kept_Block* block, size_t size) {
#ifdef RECORD_POOL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
  (void)block;
  (void)size;
#endif
}

}  // namespace

void* Record_Block_Pool::Take(size_t size) {
  {
    Lock lock;
    if (g_pool.block_size == 0) g_pool.block_size = size;
    if (size == g_pool.block_size && g_pool.head != nullptr) {
      Kept_Block* block = g_pool.head;
      g_pool.head = block->next;
      --g_pool.kept;
      Unpoison(block, size);
      return block;
    }
  }
  return ::operator new(size < sizeof(Kept_Block) ? sizeof(Kept_Block) : size);
}

void Record_Block_Pool::Give(void* block, size_t size) noexcept {
  if (block == nullptr) return;
  {
    Lock lock;
    if (size == g_pool.block_size && g_pool.kept < Max_Kept) {
      Kept_Block* kept = static_cast<Kept_Block*>(block);
      kept->next = g_pool.head;
      g_pool.head = kept;
      ++g_pool.kept;
      Poison(kept, g_pool.block_size);
      return;
    }
  }
  ::operator delete(block);
}
