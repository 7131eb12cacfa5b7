// SPDX-License-Identifier: GPL-3.0-or-later
// The player records in the store: first run, hand-edited files and a store that cannot be used.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/qsettings_store.h"
#include "session/player_record.h"
#include "support/game_fixture.h"
#include "views/controls.h"

namespace kivra {
namespace {

using test::GameTest;
using test::kBigWin;

class RecordsTest : public GameTest {
protected:
    // Overwrites the store's file with exactly these bytes, then reopens the store so the game
    // started next reads them. The ASSERT returns only from this helper, so a caller goes on even
    // if the open failed.
    void writeStoreFile(const QByteArray& content) {
        QFile f(platform.storeFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        platform.reopenStore();
    }
    // Reads the file's raw bytes; when it cannot be opened (missing, or a folder), this gives an
    // empty array rather than failing.
    QByteArray storeFileContent() {
        QFile f(platform.storeFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Leaving on a first run must write every key. The ten expected values line up with kRecordKeys by
// index, and each failure names its key.
TEST_F(RecordsTest, FirstRunThenLeavingWritesTheWholeRecord) {
    game->mnuexit->trigger();
    // Reopened so the reads below see what leaving put in the file.
    platform.reopenStore();
    const char* expected[] = {"0", "4", "0", "1", "0", "0", "0", "0", "0", ""};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(platform.store().read("player1", std::string(kRecordKeys[i])), std::optional<std::string>(expected[i]))
            << kRecordKeys[i];
}

TEST_F(RecordsTest, AHandEditedFileGetsTheFallbacksAndNoGarbageGoesBack) {
    // Every value is bad in its own way. The broken section header and the line without '=' come
    // after player1's keys, and player1 must still load.
    writeStoreFile("[player1]\n"
                   "soundonoff=maybe\n"
                   "machinepay=0\n"
                   "winroll=\n"
                   "reelspeed=-3\n"
                   "amountinvested=99999999999999999999\n"
                   "wager=1e3\n"
                   "total=12.5\n"
                   "bank=\xff\xfe garbage \x01\n"
                   "games=42\n"
                   "currentplayer=A very long name indeed\n"
                   "[player2\n"
                   "junk line without equals\n");
    start();
    ASSERT_TRUE(started);
    // Each field falls back on its own: "maybe" gives 0, machinepay 0 gives 4, reelspeed -3 gives
    // 1, a 20-digit amountinvested gives 0, "1e3" reads as 1000, "12.5" keeps 12 and the bytes in
    // bank give 0.
    EXPECT_EQ(record().soundonoff, 0);
    EXPECT_EQ(record().machinepay, 4);
    EXPECT_EQ(record().winroll, 0);
    EXPECT_EQ(record().reelspeed, 1);
    EXPECT_EQ(record().amountinvested, 0);
    EXPECT_EQ(record().wager, 1000);
    EXPECT_EQ(record().total, 12);
    EXPECT_EQ(record().bank, 0);
    EXPECT_EQ(record().games, 42);
    EXPECT_EQ(record().playername, "A very long name indeed") << "a name is taken as it stands";
    EXPECT_EQ(text(meters().PANELBANK), "0");

    // Fast Money adds 5000 and saves. Only the values in memory go back: bank 0+5000,
    // amountinvested 0+5000, and machinepay 4 in place of the stored 0.
    test::clickWithMouse(console().notes);
    EXPECT_TRUE(platform.notices.empty()) << "a file that reads badly still takes the saves: nothing to tell";
    platform.reopenStore();
    EXPECT_EQ(platform.store().read("player1", "bank"), std::optional<std::string>("5000"));
    EXPECT_EQ(platform.store().read("player1", "machinepay"), std::optional<std::string>("4"));
    EXPECT_EQ(platform.store().read("player1", "amountinvested"), std::optional<std::string>("5000"));
}

TEST_F(RecordsTest, HugeStoredCreditNeverWraps) {
    // 2147483600 is 47 below the largest 32-bit int, 2147483647.
    writeStoreFile("[player1]\nbank=2147483600\namountinvested=2147483600\n");
    start();
    ASSERT_EQ(record().bank, 2147483600);
    // 5000 more would pass that limit, so the credit stays where it was.
    console().notes->click();
    EXPECT_EQ(record().bank, 2147483600) << "an addition that would overflow is skipped";
    // COINS adds 20, which still fits: 2147483620.
    console().COINSIN->click();
    EXPECT_EQ(record().bank, 2147483620);
    EXPECT_EQ(text(meters().PANELBANK), "2147483620");
}

TEST_F(RecordsTest, AStoreThatIsADirectoryStillStartsTheGame) {
    // A folder now stands where the file should be, so every read and save misses.
    QFile::remove(platform.storeFile());
    ASSERT_TRUE(QDir().mkpath(platform.storeFile()));
    platform.reopenStore();
    start();
    ASSERT_TRUE(started);
    EXPECT_EQ(record().bank, 0);
    console().notes->click();  // the save fails: the player is told, and plays on
    // The credit still reaches memory, even though its save cannot be written.
    EXPECT_EQ(record().bank, 5000);
    EXPECT_TRUE(platform.boxes.empty()) << "the message about it does not wait";
    EXPECT_TRUE(QFileInfo(platform.storeFile()).isDir());
}

TEST_F(RecordsTest, AReadOnlyStoreKeepsWhatItHad) {
    writeStoreFile("[player1]\nbank=700\n");
    // The file is made read-only. Its folder keeps read and search rights, so the file can still
    // be read, but nothing can be created beside it.
    QFile::setPermissions(platform.storeFile(), QFileDevice::ReadOwner);
    QFile::setPermissions(QFileInfo(platform.storeFile()).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    start();
    EXPECT_EQ(record().bank, 700);
    console().notes->click();
    EXPECT_EQ(record().bank, 5700);
    // Write rights come back before the reopen, so the store can be read and the temporary files
    // can be removed.
    QFile::setPermissions(QFileInfo(platform.storeFile()).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(platform.storeFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    platform.reopenStore();
    // Running as root the write may have gone through; either way the file holds a whole record
    // with a credit the player owned.
    const auto bank = platform.store().read("player1", "bank");
    ASSERT_TRUE(bank.has_value());
    EXPECT_TRUE(*bank == "700" || *bank == "5700") << *bank;
}

TEST_F(RecordsTest, ARecordWrittenByOneRunIsReadByTheNext) {
    // Fast Money, then a spin that wins, so each compared field has moved away from its start
    // value.
    console().notes->click();
    scriptPaidSpin(kBigWin);  // 550
    console().play[1]->click();
    finishSpin();
    const PlayerRecord before = record();
    game->mnuexit->trigger();
    // Destroying the window means the next start builds a new game from what is on disk alone.
    game.reset();
    platform.reopenStore();
    start();
    EXPECT_EQ(record().bank, before.bank);
    EXPECT_EQ(record().games, before.games);
    EXPECT_EQ(record().wager, before.wager);
    EXPECT_EQ(record().total, before.total);
    EXPECT_EQ(record().amountinvested, before.amountinvested);
}

// Coins put in while a spin is under way: an autoplay spin switched off while its reels turn
// gives COINS and Fast Money back at once. The store must balance at every moment, as a kill
// would find it, and hold the coins once the spin has ended.
TEST_F(RecordsTest, CoinsPutInDuringASpinAreStoredBalanced) {
    // Each way of putting coins in during a spin, with the amount it adds.
    struct Case {
        const char* name;
        std::function<PictureButton*()> button;
        i32 coins;
    };
    const Case cases[] = {
        {"COINS", [this] { return console().COINSIN; }, 20},
        {"Fast Money", [this] { return console().notes; }, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh start for each case, so the first case's coins and spin do not carry over.
        start();
        platform.store().write("notice", "autoplay", "-1");  // the autoplay notice was read before
        console().notes->click();  // 5000 in, stored
        const PlayerRecord before = record();
        scriptPaidSpin(kBigWin);  // wins 550 at 25 lines, bet 1
        int checked = 0;
        // Reads the file through a separate store, as a start after a kill would. The stored bank
        // must equal invested − wager + total. For example, a bank that already holds the coins
        // while amountinvested does not yet breaks this.
        auto storeBalances = [&] {
            QSettingsStore onDisk(platform.storeFile());
            const PlayerRecord back = loadPlayerRecordAtStartup(onDisk);
            EXPECT_EQ(back.bank, back.amountinvested - back.wager + back.total)
                << "stored mid-spin: bank " << back.bank << ", invested " << back.amountinvested << ", wager "
                << back.wager << ", total " << back.total;
            ++checked;
        };
        console().autoplayon->click();
        // One virtual second puts the first autoplay spin under way.
        advance(1000);
        ASSERT_EQ(phase(), Phase::Spinning);
        ASSERT_GT(record().wager, before.wager) << "the stake is taken, the win not yet paid";
        console().autoplayoff->click();
        ASSERT_TRUE(c.button()->isEnabled());
        c.button()->click();
        // For COINS: 5000 − 25 + 20 = 4995.
        EXPECT_EQ(record().bank, before.bank - 25 + c.coins);
        // The store is checked at every step of the clock until the spin ends. Requiring checked >
        // 1 proves it was looked at mid-spin and not only at the end.
        ASSERT_TRUE(advanceUntil([&] {
            storeBalances();
            return phase() != Phase::Spinning;
        }));
        ASSERT_GT(checked, 1);
        // For COINS: 5000 − 25 + 550 + 20 = 5545.
        EXPECT_EQ(record().bank, before.bank - 25 + 550 + c.coins);

        QSettingsStore onDisk(platform.storeFile());
        const PlayerRecord back = loadPlayerRecordAtStartup(onDisk);
        EXPECT_EQ(back.amountinvested, before.amountinvested + c.coins) << "the coins are stored once the spin has ended";
        EXPECT_EQ(back.bank, record().bank);
        EXPECT_EQ(back.total, before.total + 550);
        EXPECT_EQ(back.games, before.games + 1);
    }
}

// Only -1 turns sound on. 0, 1 and -2 must all stay silent.
TEST_F(RecordsTest, SoundOnlyWhenSwitchedOnExactly) {
    struct Case {
        const char* stored;
        bool heard;
    };
    for (const Case& c : {Case{"-1", true}, Case{"0", false}, Case{"1", false}, Case{"-2", false}}) {
        writeStoreFile(QByteArray("[player1]\nsoundonoff=") + c.stored + "\n");
        // Cleared before start, so only this run's sounds are counted.
        platform.clearRecords();
        start();
        EXPECT_EQ(!platform.played.empty(), c.heard) << "soundonoff " << c.stored;
        if (c.heard) {
            EXPECT_EQ(platform.playedSounds().front(), Sound::winsound1) << "the start-up sound";
        }
        console().notes->click();
        // With sound on, the start-up sound plus one more on the Fast Money click makes two.
        EXPECT_EQ(platform.played.size(), c.heard ? 2u : 0u) << c.stored;
    }
}

}  // namespace
}  // namespace kivra
