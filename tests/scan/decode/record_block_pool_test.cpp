// The pool of freed record objects: a freed record's block serves the next
// record, which starts as new, and threads taking and freeing records at once
// never share a block.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "scan/decode/variable_mbus.h"

namespace {

TEST(Record_Block_Pool, FreedRecordServesTheNextOneAsNew) {
  auto record = std::make_unique<TVariable_MBus>();
  const uint8_t data[] = {0x39, 0x30, 0x00, 0x00};
  const uint8_t vife[] = {0x3C};
  // The fields get values unlike their defaults, so anything left over in the reused block would
  // show up below.
  record->VIF = 0x93;
  record->storage_number = 7;
  record->Set_Bytes(0x04, nullptr, 0, vife, 1, nullptr, 0, 0, data, 4);
  record->Set_Texts(QStringLiteral("Volume m3"), QStringLiteral("12.345"));
  // The address is kept only for comparison; after the reset it must not be dereferenced.
  const void* block = record.get();
  record.reset();

  const auto next = std::make_unique<TVariable_MBus>();
  EXPECT_EQ(next.get(), block);
  EXPECT_EQ(next->storage_number, 0);
  EXPECT_EQ(next->vifvalue, -1);
  EXPECT_EQ(next->VIF, 0);
  EXPECT_TRUE(next->Enable);
  EXPECT_TRUE(next->DIF().isEmpty() && next->VIFE().isEmpty() && next->totdati().isEmpty());
  EXPECT_TRUE(next->ValueStr().isEmpty() && next->Desc_Type_Data().isEmpty());
}

TEST(Record_Block_Pool, ThreadsTakingAndFreeingRecordsShareNoBlock) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  constexpr int kLive = 40;
  std::vector<std::thread> threads;
  // One counter per thread, sized beforehand: each thread writes only its own element, and the
  // main thread reads them after the joins, so no lock is needed.
  std::vector<int> faults(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &faults] {
      std::vector<std::unique_ptr<TVariable_MBus>> live;
      for (int round = 0; round < kRounds; ++round) {
        live.push_back(std::make_unique<TVariable_MBus>());
        // The number is unique across threads: thread 1 in round 39 stores 2039. A block shared
        // with another live record would be overwritten and show a foreign number.
        live.back()->storage_number = t * kRounds + round;
        // The second condition checks a last, partly filled batch if kRounds is ever not a
        // multiple of kLive.
        if (live.size() == kLive || round == kRounds - 1) {
          std::set<const void*> blocks;
          for (size_t i = 0; i < live.size(); ++i) {
            blocks.insert(live[i].get());
            // The newest record holds this round's number and older ones count down: in thread 0
            // at round 79, entry 0 of 40 must hold 40.
            const int64_t expected = t * kRounds + round - static_cast<int64_t>(live.size() - 1 - i);
            if (live[i]->storage_number != expected) ++faults[t];
          }
          if (blocks.size() != live.size()) ++faults[t];
          live.clear();
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[t], 0) << "thread " << t;
}

}  // namespace
