// The player records in the store: first run, hand-edited files and a store that cannot be used.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "session/player_record.h"
#include "platform/qsettings_store.h"
#include "support/game_fixture.h"

namespace kivra {
namespace {

using test::GameTest;

class RecordsTest : public GameTest {
protected:
    void writeStoreFile(const QByteArray& content) {
        QFile f(platform.storeFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        platform.reopenStore();
    }
    QByteArray storeFileContent() {
        QFile f(platform.storeFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(RecordsTest, FirstRunThenLeavingWritesTheWholeRecord) {
    game->leaveProgram();
    platform.reopenStore();
    const char* expected[] = {"0", "4", "0", "1", "0", "0", "0", "0", "0", ""};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(platform.store().read("player1", std::string(kRecordKeys[i])), std::optional<std::string>(expected[i]))
            << kRecordKeys[i];
}

TEST_F(RecordsTest, AHandEditedFileGetsTheFallbacksAndNoGarbageGoesBack) {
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
    EXPECT_EQ(sv().soundonoff, 0);
    EXPECT_EQ(sv().machinepay, 4);
    EXPECT_EQ(sv().winroll, 0);
    EXPECT_EQ(sv().reelspeed, 1);
    EXPECT_EQ(sv().amountinvested, 0);
    EXPECT_EQ(sv().wager, 1000);
    EXPECT_EQ(sv().total, 12);
    EXPECT_EQ(sv().bank, 0);
    EXPECT_EQ(sv().games, 42);
    EXPECT_EQ(sv().playername, "A very long name indeed") << "a name is taken as it stands";
    EXPECT_EQ(text(game->PANELBANK), "0");

    game->notes->click();
    platform.reopenStore();
    EXPECT_EQ(platform.store().read("player1", "bank"), std::optional<std::string>("5000"));
    EXPECT_EQ(platform.store().read("player1", "machinepay"), std::optional<std::string>("4"));
    EXPECT_EQ(platform.store().read("player1", "amountinvested"), std::optional<std::string>("5000"));
}

TEST_F(RecordsTest, HugeStoredCreditNeverWraps) {
    writeStoreFile("[player1]\nbank=2147483600\namountinvested=2147483600\n");
    start();
    ASSERT_EQ(sv().bank, 2147483600);
    game->notes->click();
    EXPECT_EQ(sv().bank, 2147483600) << "an addition that would overflow is skipped";
    game->COINSIN->click();
    EXPECT_EQ(sv().bank, 2147483620);
    EXPECT_EQ(text(game->PANELBANK), "2147483620");
}

TEST_F(RecordsTest, AStoreThatIsADirectoryStillStartsTheGame) {
    QFile::remove(platform.storeFile());
    ASSERT_TRUE(QDir().mkpath(platform.storeFile()));
    platform.reopenStore();
    start();
    ASSERT_TRUE(started);
    EXPECT_EQ(sv().bank, 0);
    game->notes->click();  // the save fails quietly
    EXPECT_EQ(sv().bank, 5000);
    EXPECT_TRUE(platform.boxes.empty()) << "saving never shows anything";
    EXPECT_TRUE(QFileInfo(platform.storeFile()).isDir());
}

TEST_F(RecordsTest, AReadOnlyStoreKeepsWhatItHad) {
    writeStoreFile("[player1]\nbank=700\n");
    QFile::setPermissions(platform.storeFile(), QFileDevice::ReadOwner);
    QFile::setPermissions(QFileInfo(platform.storeFile()).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    start();
    EXPECT_EQ(sv().bank, 700);
    game->notes->click();
    EXPECT_EQ(sv().bank, 5700);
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
    game->notes->click();
    scriptPaidSpin({1, 1, 9, 1, 1});  // 550
    game->play[1]->click();
    const SharedValues before = sv();
    game->leaveProgram();
    game.reset();
    platform.reopenStore();
    start();
    EXPECT_EQ(sv().bank, before.bank);
    EXPECT_EQ(sv().games, before.games);
    EXPECT_EQ(sv().wager, before.wager);
    EXPECT_EQ(sv().total, before.total);
    EXPECT_EQ(sv().amountinvested, before.amountinvested);
}

// Coins put in while a spin is under way (the spin lets events run while its reels turn): the
// store must balance at every moment, as a kill would find it, and hold the coins once the spin
// has ended.
TEST_F(RecordsTest, CoinsPutInDuringASpinAreStoredBalanced) {
    struct Case {
        const char* name;
        std::function<void(Kivra&)> put;
        i32 coins;
    };
    const Case cases[] = {
        // The buttons are enabled during a spin only once Autoplay Off was pressed in it: their
        // handlers stand for those presses.
        {"COINS", [](Kivra& g) { g.COINSIN_Click(); }, 20},
        {"Fast Money", [](Kivra& g) { g.notes_Click(); }, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        game->notes->click();  // 5000 in, stored
        const SharedValues before = sv();
        scriptPaidSpin({1, 1, 9, 1, 1});  // wins 550 at 25 lines, bet 1
        int put = 0, checked = 0;
        platform.onDoEvents = [&] {
            if (!game->spinRunning()) return;
            if (put == 0 && sv().wager > 0) {  // the stake is taken, the win not yet paid
                c.put(*game);
                ++put;
            }
            QSettingsStore onDisk(platform.storeFile());
            SharedValues back;
            loadPlayerRecordAtStartup(back, onDisk);
            EXPECT_EQ(back.bank, back.amountinvested - back.wager + back.total)
                << "stored mid-spin: bank " << back.bank << ", invested " << back.amountinvested << ", wager "
                << back.wager << ", total " << back.total;
            ++checked;
        };
        game->play[1]->click();
        platform.onDoEvents = nullptr;
        ASSERT_EQ(put, 1);
        ASSERT_GT(checked, 1);
        ASSERT_FALSE(game->spinRunning());
        EXPECT_EQ(sv().bank, before.bank - 25 + 550 + c.coins);

        QSettingsStore onDisk(platform.storeFile());
        SharedValues back;
        loadPlayerRecordAtStartup(back, onDisk);
        EXPECT_EQ(back.amountinvested, before.amountinvested + c.coins) << "the coins are stored once the spin has ended";
        EXPECT_EQ(back.bank, sv().bank);
        EXPECT_EQ(back.total, before.total + 550);
        EXPECT_EQ(back.games, before.games + 1);
    }
}

TEST_F(RecordsTest, SoundOnlyWhenSwitchedOnExactly) {
    struct Case {
        const char* stored;
        bool heard;
    };
    for (const Case& c : {Case{"-1", true}, Case{"0", false}, Case{"1", false}, Case{"-2", false}}) {
        writeStoreFile(QByteArray("[player1]\nsoundonoff=") + c.stored + "\n");
        platform.clearRecords();
        start();
        EXPECT_EQ(!platform.played.empty(), c.heard) << "soundonoff " << c.stored;
        if (c.heard) {
            EXPECT_EQ(platform.played.front().resource, 101) << "the start-up sound";
        }
        game->notes->click();
        EXPECT_EQ(platform.played.size(), c.heard ? 2u : 0u) << c.stored;
    }
}

}  // namespace
}  // namespace kivra
