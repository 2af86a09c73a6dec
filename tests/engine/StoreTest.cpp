/*
 * Checks a store of named values that is kept in a folder as a checksummed file and a second copy
 * of it. Values are changed in memory, a flush hands them to a write in the background, and
 * callbacks about the outcome arrive in a later tick. Tests therefore call awaitWrites() before
 * they look at the disk, and tick() before they look at what a callback did. A folder serves one
 * open store at a time, so a store must be closed before another opens the same place. Damage,
 * unreadable files, a full disk and a killed process are all produced for real.
 */
#include "engine/storage/Store.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zlib.h>

#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>

#include "engine/core/Files.h"
#include "engine/storage/StoreFolder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace std::string_literals;
using testing::HasSubstr;

namespace {

class StoreTest : public EngineTest {
protected:
    // The local store ends with this function, which saves the value and frees the folder for the
    // next store. A failed assertion leaves only this function, not the calling test.
    void saveCoins(int coins) {
        Store store;
        ASSERT_TRUE(store.open(m_folder).opened);
        store.writeInt("coins", coins);
    }

    // Opening the stream empties the file first, and the temporary stream closes at the end of the
    // statement, so the bytes are in place when the caller goes on.
    static void overwrite(const std::string& path, const std::string& bytes) { std::ofstream(path) << bytes; }

    // A save puts a new file in place of the old one, which gives the name another inode number.
    // Comparing numbers thus tells whether anything was written, even when the contents are equal.
    static ino_t identityOf(const std::string& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        return status.st_ino;
    }

    // The order matters: the paths below are built from this folder, and the store, declared last,
    // is destroyed first, while its folder still exists.
    TempFolder m_temp;
    const std::string m_folder = m_temp.path() / "data" / "game";
    const std::string m_file = m_folder + "/" + StoreFolder::kFileName;
    const std::string m_copy = m_folder + "/" + StoreFolder::kCopyName;
    Store m_store;
};

TEST_F(StoreTest, KeepsEveryKindOfValueAndAnyBytesAcrossARestart) {
    // The s suffix keeps the zero byte, where a plain literal would end. The text also holds a
    // line break, an equals sign and a byte that is not valid UTF-8, and serves as a key as well
    // as a value.
    const std::string odd = "a\0\n\xff = b"s;
    m_store.open(m_folder);
    m_store.writeBool("flag", true);
    m_store.writeInt("", INT_MIN);
    m_store.writeDouble("life", -0.1);
    m_store.writeText(odd, odd + odd);
    EXPECT_EQ(m_store.readInt(""), INT_MIN) << "a read sees an unflushed write";
    m_store.close();
    // A closed store has forgotten its values, so the reads further down can only come from the
    // disk.
    EXPECT_FALSE(m_store.readBool("flag"));

    const auto result = m_store.open(m_folder);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.message, "");
    EXPECT_TRUE(m_store.readBool("flag"));
    EXPECT_EQ(m_store.readInt(""), INT_MIN);
    EXPECT_EQ(m_store.readDouble("life"), -0.1);
    EXPECT_EQ(m_store.readText(odd), odd + odd);
}

TEST_F(StoreTest, AValueOfAnotherKindReadsAsTheFallbackButNumbersConvert) {
    // The store is not opened in this test: reading and writing work in memory alone.
    m_store.writeText("text", "12");
    m_store.writeInt("int", 7);
    // Far beyond the range of an int, so reading it as one gives the nearest limit. Text is not
    // converted, even if it looks like a number.
    m_store.writeDouble("huge", 1e300);
    EXPECT_EQ(m_store.readInt("text", -1), -1);
    EXPECT_EQ(m_store.readText("int", "none"), "none");
    EXPECT_TRUE(m_store.readBool("absent", true));
    EXPECT_EQ(m_store.readDouble("int"), 7);
    EXPECT_EQ(m_store.readInt("huge"), INT_MAX);
}

TEST_F(StoreTest, AFlushWithoutAChangeLeavesTheFileAlone) {
    saveCoins(5);
    const ino_t before = identityOf(m_file);
    m_store.open(m_folder);
    // Neither writing the value already there nor erasing an absent key counts as a change, so the
    // flush has nothing to do.
    m_store.writeInt("coins", 5);
    m_store.erase("absent");
    m_store.flush();
    m_store.awaitWrites();
    EXPECT_EQ(identityOf(m_file), before);
    m_store.writeInt("coins", 6);
    m_store.flush();
    m_store.awaitWrites();
    EXPECT_NE(identityOf(m_file), before);
}

TEST_F(StoreTest, AnErasedKeyReadsAsTheFallbackAndStaysGoneAcrossARestart) {
    saveCoins(5);
    m_store.open(m_folder);
    m_store.erase("coins");
    EXPECT_EQ(m_store.readInt("coins", -1), -1);
    m_store.close();
    m_store.open(m_folder);
    // Looks at the values themselves, since a read could not tell an absent key from one that
    // holds the fallback.
    EXPECT_FALSE(m_store.values().contains("coins"));
}

// Coins taken and the goods they bought are stored together or not at all.
TEST_F(StoreTest, WritesWithinABatchAreStoredOnlyWhenTheLastBatchEnds) {
    m_store.open(m_folder);
    // The folder is the running store's own, so what it holds is read from a copy.
    const auto stored = [&](const char* key) {
        const std::string copy = m_temp.path() / "copy";
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy);
        // Before the first save there is no file. The copy then stays empty and the read gives -1,
        // which no line here writes.
        if (std::filesystem::exists(m_file)) std::filesystem::copy_file(m_file, copy + "/" + StoreFolder::kFileName);
        Store other;
        other.open(copy);
        return other.readInt(key, -1);
    };
    // Waits for the write in the background to end, then ticks once, since callbacks are delivered
    // by a tick.
    const auto heard = [&] {
        m_store.awaitWrites();
        tick();
    };
    int coinsSeen = 0;
    {
        Store::Batch outer(m_store);
        m_store.writeInt("coins", 20);
        // Within a batch a flush is held back, so not even this direct call may reach the disk.
        m_store.flush();
        {
            Store::Batch inner(m_store);
            m_store.writeInt("boosts", 3);
        }
        heard();
        EXPECT_EQ(stored("coins"), -1) << "an inner batch flushed";
        EXPECT_EQ(m_store.readInt("boosts"), 3);
        // What waits for the change to be stored finds it stored.
        m_store.whenStored([&](bool) { coinsSeen = stored("coins"); });
        heard();
        EXPECT_EQ(coinsSeen, 0) << "ran within the batch";
    }
    EXPECT_EQ(coinsSeen, 0) << "ran before the write had ended";
    heard();
    EXPECT_EQ(coinsSeen, 20);
    EXPECT_EQ(stored("boosts"), 3);
    m_store.writeInt("coins", 21);
    bool ok = false;
    // No flush is called here: asking to hear of an unsaved change is enough to have it written.
    m_store.whenStored([&](bool stored) { ok = stored; });
    heard();
    EXPECT_TRUE(ok);
    EXPECT_EQ(stored("coins"), 21);
    bool atOnce = false;
    m_store.whenStored([&](bool stored) { atOnce = stored; });
    EXPECT_TRUE(atOnce) << "with nothing to write, it knows at once";
}

// The disk stands still until the test lets it go. Meanwhile every flush returns, what waits to be stored waits, and
// flushes that come while one is written take each other's place: only the newest values follow it to the disk.
TEST_F(StoreTest, NoFlushWaitsForTheDiskAndOnlyTheNewestValuesFollow) {
    std::mutex mutex;
    std::condition_variable changed;
    bool moving = false;
    int syncs = 0;
    // Called by the writing thread just before it has data forced to the disk. Waiting here holds
    // that thread still while the test goes on.
    StoreFolder::setBeforeSync([&] {
        std::unique_lock lock(mutex);
        ++syncs;
        changed.notify_all();
        changed.wait(lock, [&] { return moving; });
    });
    m_store.open(m_folder);
    std::vector<int> heard;
    for (int coins = 1; coins <= 5; ++coins) {
        m_store.writeInt("coins", coins);
        m_store.whenStored([&, coins](bool stored) { heard.push_back(stored ? coins : -coins); });
        // Makes sure the write of 1 has begun before 2 to 5 are set. Otherwise they could take the
        // place of 1 as well, and there would be a single write.
        if (coins == 1) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return syncs > 0; });
        }
    }
    tick(3);
    EXPECT_THAT(heard, testing::IsEmpty());
    // The data is not yet forced to the disk, so the file must not appear under its final name.
    EXPECT_FALSE(std::filesystem::exists(m_file));
    {
        // Set under the same mutex as the wait, so that the writing thread cannot miss the change
        // between its check and its sleep.
        const std::lock_guard lock(mutex);
        moving = true;
    }
    changed.notify_all();
    EXPECT_TRUE(m_store.awaitWrites());
    tick();
    // The hook is shared by all stores and refers to local variables of this test, so it must go
    // before they do, once the writes have ended.
    StoreFolder::setBeforeSync({});
    // The values 2 to 4 were never written themselves, but a newer one was, so their callbacks
    // also hear of success.
    EXPECT_THAT(heard, testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(syncs, 4) << "the file and the folder, for the first values and the newest";
    EXPECT_EQ(decodeStore(*files::readPath(m_file)), (StoredValues{{"coins", 5}}));
}

// As a game killed just after its last flush: what was flushed is on the disk, and what waited to hear of it never
// hears.
TEST_F(StoreTest, AStoreKeptInMemoryGoesOnWithItsValuesAndLeavesTheFolderAlone) {
    saveCoins(4);
    m_store.open(m_folder);
    m_store.writeInt("coins", 5);
    bool heard = false;
    // Starts the write of 5. keepInMemory() lets that write count but drops the callback, as the
    // tick below shows.
    m_store.whenStored([&](bool) { heard = true; });
    m_store.keepInMemory();
    tick();
    EXPECT_FALSE(heard);
    m_store.writeInt("coins", 6);
    m_store.flush();
    EXPECT_TRUE(m_store.awaitWrites());
    bool stored = false;
    // With the folder left alone there is nothing to wait for, so the answer comes at once.
    m_store.whenStored([&](bool ok) { stored = ok; });
    EXPECT_TRUE(stored);
    EXPECT_EQ(m_store.readInt("coins"), 6);
    m_store.close();
    // Nor does it keep the folder for itself.
    ASSERT_TRUE(m_store.open(m_folder).opened);
    EXPECT_EQ(m_store.readInt("coins"), 5);
}

TEST_F(StoreTest, TheProgramsStoreFlushesOnExit) {
    // Runs in a child process, so exit() ends only that one. The test's own store is not open yet,
    // which leaves the folder free for the child.
    EXPECT_EXIT((store().open(m_folder), store().writeInt("coins", 9), std::exit(0)), testing::ExitedWithCode(0), "");
    m_store.open(m_folder);
    EXPECT_EQ(m_store.readInt("coins"), 9);
}

TEST_F(StoreTest, NoCutAndNoFlippedBitPassesForAWholeFile) {
    const StoredValues values{{"a", true}, {"b", 2}, {"c", 3.5}, {"d", "text"s}};
    const std::string bytes = encodeStore(values);
    EXPECT_EQ(decodeStore(bytes), values);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string flipped = bytes;
        // Changes one bit in each byte in turn, so header, entries and checksum are all covered.
        // The prefixes below run from the empty file to one byte short.
        flipped[i] ^= 4;
        EXPECT_FALSE(decodeStore(flipped)) << i;
        EXPECT_FALSE(decodeStore(bytes.substr(0, i))) << i;
    }
}

TEST_F(StoreTest, ARightChecksumDoesNotExcuseABadEntry) {
    // Wraps the entries in a valid header and a checksum stored lowest byte first, so that only
    // the entries themselves can be the reason for a refusal.
    const auto sealed = [](const std::string& entries) {
        const std::string body = "KVSTORE\x01" + entries;
        const auto sum =
            static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
        return body + std::string{char(sum), char(sum >> 8), char(sum >> 16), char(sum >> 24)};
    };
    // A key length of 1 in four bytes, lowest first, the key k, the letter i for an int, and 7 in
    // four bytes.
    EXPECT_EQ(decodeStore(sealed("\1\0\0\0ki\7\0\0\0"s)), (StoredValues{{"k", 7}}));
    // In turn: a value cut to two bytes, an unknown kind, no kind, a length far beyond the end,
    // and a length cut short.
    for (const std::string& bad : {"\1\0\0\0ki\7\0"s, "\1\0\0\0kx"s, "\1\0\0\0k"s, "\xff\xff\xff\xffk"s, "\1"s}) {
        EXPECT_FALSE(decodeStore(sealed(bad)));
    }
}

TEST_F(StoreTest, ADamagedFileIsSetAsideAndTheGoodCopyTakesOver) {
    saveCoins(41);
    saveCoins(42);
    const std::string good = *files::readPath(m_file);
    // Half a file, an empty file, and one of plausible size filled with a single repeated byte.
    const std::vector<std::string> damages{good.substr(0, good.size() / 2), "", std::string(999, '\xa5')};
    for (const std::string& damage : damages) {
        overwrite(m_file, damage);
        const auto result = m_store.open(m_folder);
        EXPECT_TRUE(result.opened);
        EXPECT_THAT(result.message, HasSubstr("last good copy"));
        EXPECT_EQ(m_store.readInt("coins"), 42);
        m_store.close();
    }
    for (std::size_t i = 0; i < damages.size(); ++i) {
        // Each damaged file gets the next free number, so a later one does not overwrite an
        // earlier one.
        EXPECT_EQ(files::readPath(m_file + ".damaged-" + std::to_string(i + 1)), damages[i]);
    }
    EXPECT_EQ(m_store.open(m_folder).message, "") << "the file is whole again";
}

TEST_F(StoreTest, ADamagedCopyIsRenewedAndTwoDamagedFilesStartAfresh) {
    saveCoins(42);
    overwrite(m_copy, "junk");
    EXPECT_EQ(m_store.open(m_folder).message, "");
    // Compared while the store is still open: opening alone has to renew the copy.
    EXPECT_EQ(files::readPath(m_copy), files::readPath(m_file));
    m_store.close();

    overwrite(m_file, "junk 1");
    overwrite(m_copy, "junk 2");
    EXPECT_THAT(m_store.open(m_folder).message, HasSubstr("new game"));
    EXPECT_TRUE(m_store.values().empty());
    EXPECT_EQ(files::readPath(m_file + ".damaged-1"), "junk 1");
    EXPECT_EQ(files::readPath(m_copy + ".damaged-1"), "junk 2");
}

// Only what was read and found wrong is damage. Files that cannot be read, as when the game once ran as another user,
// keep the game from starting, and nothing writes over them.
TEST_F(StoreTest, AFileThatCannotBeReadKeepsTheFolderShutAndIsLeftAlone) {
    // Each round makes one of the two unreadable. The folder is refused even though the other is
    // whole, because the unreadable one might hold newer values.
    for (const std::string& path : {m_file, m_copy}) {
        saveCoins(42);
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);  // It opens, but reading it fails.
        const auto refused = m_store.open(m_folder);
        EXPECT_FALSE(refused.opened);
        EXPECT_EQ(refused.message, "Cannot read the saved game " + path + ": Is a directory.");
        // A refused store takes writes in memory only, so the flush must leave the directory where
        // it is.
        m_store.writeInt("coins", 1);
        m_store.flush();
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
        std::filesystem::remove(path);
        ASSERT_TRUE(m_store.open(m_folder).opened);
        EXPECT_EQ(m_store.readInt("coins"), 42) << "the other file was left as it was";
        m_store.close();
    }
}

TEST_F(StoreTest, AFailedWriteIsReportedOnceLosesNothingAndIsTriedAgain) {
    saveCoins(42);
    m_store.open(m_folder);
    std::vector<std::string> failures;
    m_store.setFailureHandler([&](const std::string& reason) { failures.push_back(reason); });
    std::vector<bool> heard;
    const auto flushAndHear = [&] {
        m_store.whenStored([&](bool stored) { heard.push_back(stored); });
        m_store.awaitWrites();
        tick();
    };
    // The write stops half-way, as on a full disk.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Lowers only the soft limit. The hard one stays, or the process might not be allowed to raise
    // the limit again.
    const rlimit small{1000, usual.rlim_max};
    // Without this the signal for exceeding the limit would end the process. Ignored, it lets the
    // write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    const auto fillTheDisk = [&] {
        // Takes the next letter after the stored one, x the first time and y the second, so there
        // is a change to save on each call. Its 5000 bytes do not fit into the 1000 allowed.
        m_store.writeText("long", std::string(5000, m_store.readText("long", "w")[0] + 1));
        setrlimit(RLIMIT_FSIZE, &small);
        flushAndHear();
        // Nothing has changed since the first try, yet the unsaved values must be tried again. The
        // handler is not told a second time, until repeatFailure() asks for it.
        flushAndHear();
        m_store.repeatFailure();
        setrlimit(RLIMIT_FSIZE, &usual);
    };

    fillTheDisk();
    EXPECT_THAT(heard, testing::ElementsAre(false, false)) << "each flush tries again";
    EXPECT_THAT(failures, testing::ElementsAre("File too large", "File too large"))
        << "the system's own reason, once, and once more when asked";
    EXPECT_THAT(takeWarnings(), testing::ElementsAre(HasSubstr("cannot save"))) << "one line in the log";
    // The failed write has not touched the last good file.
    EXPECT_EQ(decodeStore(*files::readPath(m_file)), (StoredValues{{"coins", 42}}));

    // The limit is back to normal and no new value is set, so what is saved now is the change that
    // failed before.
    flushAndHear();
    EXPECT_EQ(heard.back(), true);
    EXPECT_EQ(decodeStore(*files::readPath(m_file)), m_store.values());
    m_store.repeatFailure();
    EXPECT_EQ(failures.size(), 2u) << "nothing to repeat once a write has succeeded";
    // Once the store has written again, a new failure is told again.
    fillTheDisk();
    EXPECT_THAT(heard, testing::ElementsAre(false, false, true, false, false));
    EXPECT_EQ(failures.size(), 4u);
    EXPECT_EQ(takeWarnings().size(), 1u);
}

TEST_F(StoreTest, RefusesASecondCopyAndAFolderThatCannotBeMade) {
    m_store.open(m_folder);
    Store second;
    const auto refused = second.open(m_folder);
    EXPECT_FALSE(refused.opened);
    EXPECT_THAT(refused.message, HasSubstr("already running"));
    second.writeInt("coins", 1);
    second.flush();
    // The first store has written nothing yet, so a file here could only come from the refused
    // one.
    EXPECT_FALSE(std::filesystem::exists(m_file));
    m_store.close();
    EXPECT_TRUE(second.open(m_folder).opened);

    // /dev/null is a device, so no folder can be made below it, whatever rights the test runs
    // with.
    const auto unwritable = m_store.open("/dev/null/game");
    EXPECT_FALSE(unwritable.opened);
    EXPECT_THAT(unwritable.message, HasSubstr("/dev/null/game"));
}

TEST_F(StoreTest, AKillInMidWriteLeavesAWholeStateNoOlderThanTheLastFlush) {
    // The text is long, so that a write takes a while, and depends on the count, so that a file
    // mixed from two saves would show.
    const auto ballastFor = [](int count) { return std::string(300'000, static_cast<char>(count)); };
    for (int round = 0; round < 25; ++round) {
        int flushes[2];
        ASSERT_EQ(pipe(flushes), 0);
        // The parent has not opened its store at this point, so the child can have the folder, and
        // the parent takes it over only after the child is dead.
        const pid_t writer = fork();
        if (writer == 0) {
            m_store.open(m_folder);
            for (int count = m_store.readInt("count") + 1;; ++count) {
                m_store.writeInt("count", count);
                m_store.writeText("ballast", ballastFor(count));
                m_store.flush();
                // A number goes into the pipe only after its write has ended, so whatever the
                // parent reads was already saved. _exit leaves out the clean-up that belongs to
                // the parent's test run.
                if (!m_store.awaitWrites() || write(flushes[1], &count, sizeof count) < 0) _exit(1);
            }
        }
        // The parent must give up its writing end, or the last reading loop would never see the
        // end of the pipe.
        close(flushes[1]);
        int flushed = 0;
        ASSERT_GT(read(flushes[0], &flushed, sizeof flushed), 0);
        // From 0 to 24 * 170 = 4080 microseconds, so that the kills fall at different moments of a
        // write.
        usleep(round * 170);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        // Reads what the child still managed to report, which leaves the newest number in
        // `flushed`.
        while (read(flushes[0], &flushed, sizeof flushed) > 0) {
        }
        close(flushes[0]);

        const auto result = m_store.open(m_folder);
        ASSERT_TRUE(result.opened) << "the lock dies with its process";
        EXPECT_EQ(result.message, "");
        // May be greater: the child can die after a save but before it reports the number.
        EXPECT_GE(m_store.readInt("count"), flushed);
        // Compared inside EXPECT_TRUE, so that a failure does not print two texts of 300,000
        // characters.
        EXPECT_TRUE(m_store.readText("ballast") == ballastFor(m_store.readInt("count")));
        m_store.close();
    }
}

}  // namespace
