#include "FaultyFileCalls.h"
#include "TempFolder.h"
#include "platform/serial/AtomicFile.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

using engine::ReplaceFileAtomically;

namespace {

std::span<const uint8_t> TextBytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Every file a store of ours keeps (save, control settings, service state) is replaced
// this way: whichever step fails or is cut off, the file holds the old bytes or the new
// ones, whole, and a failure leaves nothing beside it.
TEST(AtomicFile, EveryStepThatFailsOrIsCutOffLeavesTheOldFileOrTheNewOne)
{
    const std::string before(100, 'o');
    const std::string after(300, 'n');
    for (const auto mode : {FaultyFileCalls::Mode::Fail, FaultyFileCalls::Mode::Stop}) {
        int k = 1;
        for (;; ++k) {
            TempFolder folder;
            const auto file = folder.Write("state.json", before);
            bool reached = false;
            bool failed = false;
            {
                FaultyFileCalls faulty(mode, k);
                try {
                    ReplaceFileAtomically(file, TextBytes(after));
                } catch (const SimulatedCrash&) {
                } catch (const std::runtime_error&) {
                    failed = true;
                }
                reached = faulty.Reached();
            }
            const std::string now = TempFolder::Read(file);
            ASSERT_TRUE(now == before || now == after) << "step " << k << ": " << now.size() << " bytes";
            if (failed) {
                EXPECT_EQ(now, before) << "a reported failure changes nothing, step " << k;
                EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")) << "step " << k;
            }
            if (!reached) {
                EXPECT_EQ(now, after);
                break;
            }
            // The next write after a crash goes through, leftovers or not.
            ReplaceFileAtomically(file, TextBytes("again"));
            EXPECT_EQ(TempFolder::Read(file), "again");
            EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
        }
        // open, 7 writes, sync, close, rename, and the folder's open, sync and close
        EXPECT_EQ(k, 15) << "every step was tried";
    }
}

} // namespace
