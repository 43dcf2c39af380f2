// Transfers to many personal mixers: the copy, the project load and save,
// their replies, the 10-second waits with one resend, the message boxes, the
// end-of-transfer marks and the loss of the snake link.
#include "console/data/pmm/QuilloPrmComManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/params/id/PrmStorage.h"
#include "support/LcdWindowFixture.h"
#include "support/PersonalMixers.h"

namespace {

using Units = std::vector<std::pair<int, int>>;
using Bytes = std::vector<uint8_t>;

// Personal mixers that answer what they are sent, unless told to keep silent:
// an image with a reply of kind 4, a memory with its number, a request of a
// memory with the memory itself.  Answers wait until Deliver.
class SimUnits : public test::RecordingQuilloTransmitter {
public:
    void SendQuilloLibMessage(int port, int unit, int kind, int argument, int mode) override
    {
        // Recorded before the silence check, so the tests can count what was sent to a unit that
        // never answers.
        RecordingQuilloTransmitter::SendQuilloLibMessage(port, unit, kind, argument, mode);
        // An image is answered with result -1, a memory with its own number, which lets the load
        // tell which of the two has arrived.
        if (!silent.count({port, unit}))
            pending.push_back({port, unit, kind == kQuilloTransferImage ? -1 : argument, false});
    }
    void RequestQuilloLibData(int port, int unit, int kind, int argument) override
    {
        RecordingQuilloTransmitter::RequestQuilloLibData(port, unit, kind, argument);
        // Marked as data: Deliver answers a request with the memory's bytes, not with a short
        // reply.
        if (!silent.count({port, unit}))
            pending.push_back({port, unit, argument, true});
    }
    // Every answer so far, in order.
    void Deliver()
    {
        // The answers are moved out first because each one can make a manager send the next item,
        // which appends to pending. Those new answers wait for the next Deliver, so one call is
        // one round, and the loop never walks a growing vector.
        const auto answers = std::move(pending);
        pending.clear();
        for (const Answer& a : answers) {
            if (!a.data) {
                // A plain reply goes to both sending managers, as it does not say which transfer
                // it belongs to. An idle manager ignores it.
                for (CQuilloPrmTxManager* m : {static_cast<CQuilloPrmTxManager*>(GetQuilloCopyManager()),
                                               static_cast<CQuilloPrmTxManager*>(GetQuilloProjLoadManager())})
                    m->OnUnitReply(a.port, a.unit, a.result);
            } else {
                // The fill byte tells units and memories apart: unit 2, memory 1 gives 2 * 16 + 1
                // = 33. The save test checks the stored bytes by the same formula.
                const Bytes memory(kQuilloMemorySize, static_cast<uint8_t>(a.unit * 16 + a.result));
                GetQuilloProjSaveManager()->OnUnitImageReceived(a.port, a.unit, a.result, memory.data(), memory.size());
            }
        }
    }
    // The units sent something of `kind`, in order.
    Units SentTo(int kind) const
    {
        // Repeats are kept, so a resend shows up as the same unit twice.
        Units units;
        for (const auto& [port, unit, k, argument, mode] : libs)
            if (k == kind)
                units.push_back({port, unit});
        return units;
    }

    // result is -1 after an image and otherwise the memory number. data selects between a reply
    // and the delivery of a whole memory.
    struct Answer {
        int port, unit, result;
        bool data;
    };
    std::vector<Answer> pending;
    // Port and unit pairs. They are looked up at the moment of sending, so a test fills this
    // before it calls Start.
    std::set<std::pair<int, int>> silent;
};

// Stands in for the screen with the unit checkmarks and notes which of them a transfer asks to
// clear.
class RecordingMarks : public CQuilloUnitMarks {
public:
    void ClearMarks(CVeskSplitDevMap& units) override
    {
        // FindNext(-1) gives the first set index and a negative result ends the walk. An index is
        // split back into port and unit.
        for (int i = units.FindNext(-1); i >= 0; i = units.FindNext(i))
            cleared.push_back({CVeskSplitDevMap::PortOf(i), CVeskSplitDevMap::UnitOf(i)});
    }
    Units cleared;
};

// Fixture for the three transfer managers. Time passes through TickMs and answers arrive through
// Deliver, so each test decides whether a unit answers before or after a wait runs out.
class QuilloTransfer : public lcdtest::LcdWindows {
protected:
    static CVeskSplitDevMap& Map(const Units& units)
    {
        // Static, so the returned reference stays valid after the call. The next call refills the
        // same map, so a test should not keep one result while asking for another.
        static CVeskSplitDevMap map;
        map.ClearAll();
        for (auto [port, unit] : units)
            map.Set(CVeskSplitDevMap::IndexOf(port, unit));
        return map;
    }
    static void TickMs(int ms)
    {
        for (int t = 0; t < ms / CHMIPeriodicalService::kTickMs; ++t)
            GetHMIPeriodicalService()->TickAll();
    }
    // The message box on the screen, null when none.
    CLCDWindowPopupMsg* Box() const
    {
        // The progress window fails this cast, so a null result means that no transfer has
        // reported its end yet.
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (auto* box = dynamic_cast<CLCDWindowPopupMsg*>(w))
                return box;
        return nullptr;
    }
    std::string BoxText() const
    {
        const CLCDWindowPopupMsg* box = Box();
        if (!box)
            return "no box";
        // Title, lines and label may be null and then become an empty string, which is why a box
        // without a second line reads "Completed. |  | CLOSE".
        auto text = [](const char* t) { return std::string(t ? t : ""); };
        return text(box->mTitle.get()) + " | " + text(box->GetText()) + " | " + text(box->GetText2()) + " | " +
               text(box->GetBtnLabel());
    }
    // What the progress window says now.
    std::string ProgressText() const
    {
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (auto* message = dynamic_cast<CHMIPaneMessage*>(w->FindDescendant(kPaneIdMessage))) {
                // The message is read after a tick, so that it is the text now shown and not the
                // one from before the last step.
                lcdtest::Tick();
                return message->GetShown();
            }
        return "no progress";
    }
    static Bytes Image(int port, int unit)
    {
        const uint8_t* p = gQuilloCurStore->GetUnitImage(port, unit);
        // A copy, not a view: it keeps the bytes of this moment while later writes change the
        // store.
        return Bytes(p, p + kQuilloImageSize);
    }
    static PrmId Level(int port, int unit, int source)
    {
        return QuilloPrmId::Make(QuilloPrmId::kMixCh, unit, port, source, 0, 14);
    }
    // k is the character's position, as each character of the unit name is a parameter element of
    // its own.
    static PrmId UnitName(int port, int unit, int k) { return QuilloPrmId::Make(QuilloPrmId::kSystem, unit, port, 0, k, 0); }

    test::PersonalMixers mixers;
    SimUnits units;
    RecordingMarks marks;
};

TEST_F(QuilloTransfer, APasteServesOneUnitAfterTheOtherAndCompletes)
{
    // The source: unit 9's image with other levels and another name.
    gQuilloCurStore->Set(Level(0, 9, 0), -100);
    gQuilloCurStore->Set(UnitName(0, 9, 0), 'Z');
    gQuilloCurStore->Set(Level(1, 5, 1), -200);  // not a copied section of unit 5: kept
    const Bytes source = Image(0, 9);
    // Edits through the current store are sent to the units too, so the recorder is emptied once
    // the source is ready.
    units.Clear();

    CQuilloCopyManager& copy = *GetQuilloCopyManager();
    copy.OnUnitReply(1, 3);
    EXPECT_TRUE(copy.IsIdle()) << "a reply while idle does nothing";
    // Listed as 5 then 3 but served as 3 then 5: the order comes from the map's index, not from
    // the order of marking.
    copy.Start(source.data(), kQuilloSectionSources, Map({{1, 5}, {1, 3}}), &marks, nullptr);
    EXPECT_EQ(units.SentTo(kQuilloTransferImage), (Units{{1, 3}})) << "unit 131 first, one unit at a time";
    EXPECT_EQ(ProgressText(), "Sending the current data...");

    // The bar's position is read before the foreign reply, so the check does not depend on where
    // the bar starts.
    const int before = copy.GetCommand()->mPosition;
    copy.OnUnitReply(1, 5);
    EXPECT_EQ(copy.GetCommand()->mPosition, before + 1) << "another unit's reply moves the bar";
    EXPECT_EQ(units.SentTo(kQuilloTransferImage).size(), 1u) << "and nothing else";
    // Unit 3's automatic answer is dropped because the next line gives that reply by hand. Left in
    // place, it would come a second time in Deliver, while the manager is waiting for unit 5.
    units.pending.clear();
    copy.OnUnitReply(1, 3);
    EXPECT_EQ(units.SentTo(kQuilloTransferImage), (Units{{1, 3}, {1, 5}}));
    units.Deliver();

    EXPECT_TRUE(copy.IsIdle());
    EXPECT_EQ(BoxText(), "Pimbo COPY | Completed. |  | CLOSE");
    EXPECT_EQ(marks.cleared, (Units{{1, 3}, {1, 5}}));
    EXPECT_EQ(units.ends, (Units{{1, 3}, {1, 5}})) << "the end of the transfer to every unit of the map";
    // Each unit got its own image with only the sources replaced.
    for (int unit : {3, 5}) {
        // -100 came from unit 9 with the sources section. The name lies outside it, so the first
        // letter is still the N of "NO NAME" and not the source's Z.
        EXPECT_EQ(gQuilloCurStore->Get(Level(1, unit, 0)), -100) << unit;
        EXPECT_EQ(gQuilloCurStore->Get(UnitName(1, unit, 0)), 'N') << "the unit keeps its name";
    }
    // Unit 5's level 1 was -200 before the paste. It lies in the sources section and so takes the
    // value of unit 9.
    EXPECT_EQ(gQuilloCurStore->Get(Level(1, 5, 1)), gQuilloCurStore->Get(Level(0, 9, 1)));
    EXPECT_EQ(units.SentTo(kQuilloTransferAllMemory), Units{}) << "a copy has no memories";
}

TEST_F(QuilloTransfer, ASilentUnitIsSentOnceMoreThenThePasteFailsAndKeepsTheMarks)
{
    units.silent = {{1, 3}};
    const Bytes source = Image(0, 1);
    CQuilloCopyManager& copy = *GetQuilloCopyManager();
    copy.Start(source.data(), kQuilloSectionGroupMix, Map({{1, 3}, {1, 5}}), &marks, nullptr);
    // Stops 10 ms short of the limit, so that the next step shows the resend at 10 seconds and not
    // earlier.
    TickMs(9990);
    EXPECT_EQ(units.SentTo(kQuilloTransferImage), (Units{{1, 3}}));
    TickMs(10);
    EXPECT_EQ(units.SentTo(kQuilloTransferImage), (Units{{1, 3}, {1, 3}})) << "the resend after 10 s";
    EXPECT_EQ(Box(), nullptr);
    // The second wait also runs out. There is one resend, so a silent unit fails the paste 20
    // seconds after the first send.
    TickMs(10000);
    EXPECT_TRUE(copy.IsIdle());
    EXPECT_EQ(BoxText(),
              "Pimbo COPY | Some units were not copied correctly. | (Checkmark on those units will not be cleared) | CLOSE");
    EXPECT_EQ(units.SentTo(kQuilloTransferImage), (Units{{1, 3}, {1, 3}})) << "unit 5 is never sent anything";
    EXPECT_TRUE(marks.cleared.empty());
    // The end of the transfer goes to the whole map, even to unit 5, which never got an image.
    EXPECT_EQ(units.ends, (Units{{1, 3}, {1, 5}}));
    // Three more full waits pass; a watcher left running would have sent to unit 3 again.
    TickMs(30000);
    EXPECT_EQ(units.SentTo(kQuilloTransferImage).size(), 2u) << "the watcher is gone";
}

TEST_F(QuilloTransfer, LosingTheSnakeLinkOrCancellingEndsTheTransfer)
{
    const Bytes source = Image(0, 1);
    CQuilloCopyManager& copy = *GetQuilloCopyManager();
    copy.Start(source.data(), kQuilloSectionSources, Map({{0, 2}}), &marks, nullptr);
    ASSERT_FALSE(copy.IsIdle());
    CObjAnchor<CUIVeskStatusListener>& listeners = GetVeskStatusListeners();
    // Calls the status listeners directly to act as a lost link. The manager reacts because it is
    // one of them, without waiting for the 10 seconds.
    for (CUIVeskStatusListener* l = listeners.GetFirst(); l; l = listeners.GetNext())
        l->OnVeskStatusChanged();
    EXPECT_TRUE(copy.IsIdle());
    EXPECT_EQ(BoxText(), "Pimbo COPY | Vesk connection was broken. |  | CLOSE");
    EXPECT_EQ(units.ends, (Units{{0, 2}}));
    EXPECT_TRUE(marks.cleared.empty());

    // The box is closed so that the later check for no box cannot find this one, and so that the
    // progress window is the newest in the group.
    Box()->Close();
    units.Clear();
    copy.Start(source.data(), kQuilloSectionSources, Map({{0, 2}}), &marks, nullptr);
    // The newest window is the last in the list, which after Start is the progress window with its
    // cancel command.
    CHMIWindow* progress = GetLCDWindowGroup()->GetWindows().back();
    CHMIFKeyCmdr* cancel = progress->FindCmdr(6, -1);
    ASSERT_NE(cancel, nullptr);
    cancel->Execute();
    EXPECT_TRUE(copy.IsIdle());
    // Cancelling tells the unit that the transfer has ended, as completion and failure do, but it
    // shows no box.
    EXPECT_EQ(units.ends, (Units{{0, 2}}));
    // The answer to the cancelled image is still pending and arrives only now.
    units.Deliver();
    EXPECT_EQ(Box(), nullptr) << "a late reply finds the manager idle";

    copy.Start(source.data(), kQuilloSectionSources, Map({}), &marks, nullptr);
    EXPECT_TRUE(copy.IsIdle()) << "no unit marked: nothing starts";
}

TEST_F(QuilloTransfer, AProjectLoadSendsTheImagesThenEachMemoryToEveryUnit)
{
    // The project's image: its own name, versions and levels.
    QuilloUnitImage project;
    ProcessQuilloUnitImage(project.mBytes, kPrmOpReset, "PROJECT");
    // Port 0 and unit 0 in the id are placeholders, as this object works on one image.
    CQuilloPrmRW(project.mBytes).Set(Level(0, 0, 3), -300);
    // Chosen to differ from the 0x1003 of a new image: its low byte comes first, so 0x34 in the
    // unit's image would mean that the project's version had been copied.
    const uint16_t version = 0x1234;
    std::memcpy(project.mBytes + kQuilloImageVersionOffset, &version, sizeof version);
    CQuilloProjData data;
    data.SetUnitImage(project.mBytes);
    // Memory m is filled with the byte m, so a memory is recognised by its first byte.
    for (int m = 0; m < CQuilloProjData::kMemories; ++m)
        data.SetMemory(m, Bytes(kQuilloMemorySize, static_cast<uint8_t>(m)).data());

    CQuilloProjLoadManager& load = *GetQuilloProjLoadManager();
    EXPECT_EQ(load.GetTitle(), std::string("Pimbo LOAD"));
    // Without names the units keep the N of "NO NAME"; with names they take the P of "PROJECT".
    // The pass without names runs first, while the units still have their own.
    for (bool names : {false, true}) {
        SCOPED_TRACE(names);
        units.Clear();
        load.Start(&data, names, Map({{1, 4}, {0, 2}}), &marks, nullptr);
        // Images go one unit at a time, so two units need two rounds. The second reply starts the
        // memory phase.
        units.Deliver();  // the first image's reply, then the second's
        units.Deliver();
        EXPECT_TRUE(load.IsMemoryPhase());
        EXPECT_EQ(ProgressText(), "Sending MEMORY 01...");
        for (int unit : {2, 4}) {
            const int port = unit == 2 ? 0 : 1;
            EXPECT_EQ(gQuilloCurStore->Get(Level(port, unit, 3)), -300);
            EXPECT_EQ(Image(port, unit)[kQuilloImageVersionOffset], 0x03) << "the unit keeps its version";
            EXPECT_EQ(gQuilloCurStore->Get(UnitName(port, unit, 0)), names ? 'P' : 'N');
        }
        Bytes memory(kQuilloMemorySize);
        // Memories are asked for from 0, so 15 is the last one, while the progress text counts
        // from 1.
        ASSERT_TRUE(load.GetMemory(15, memory.data()));
        EXPECT_EQ(memory[0], 15);
        // 2 units times 16 memories are 32 sends, each following the reply to the one before,
        // hence one round for each.
        for (int k = 0; k < 2 * CQuilloProjData::kMemories; ++k)
            units.Deliver();
        EXPECT_TRUE(load.IsIdle());
        EXPECT_EQ(BoxText(), "Pimbo LOAD | Completed. |  | CLOSE");
        // Otherwise the second pass would find the first pass's box and could pass without
        // finishing.
        Box()->Close();
        std::vector<std::tuple<int, int, int>> memories;
        // The memory number goes first in the tuple, which makes the order easy to read: memory by
        // memory, and units within a memory.
        for (const auto& [port, unit, kind, argument, mode] : units.libs)
            if (kind == kQuilloTransferAllMemory)
                memories.emplace_back(argument, port, unit);
        ASSERT_EQ(memories.size(), 32u);
        EXPECT_EQ(memories[0], std::make_tuple(0, 0, 2));
        EXPECT_EQ(memories[1], std::make_tuple(0, 1, 4)) << "memory 1 to every unit before memory 2";
        EXPECT_EQ(memories[2], std::make_tuple(1, 0, 2));
        EXPECT_EQ(memories[31], std::make_tuple(15, 1, 4)) << "and the phase ends after 16";
    }
}

TEST_F(QuilloTransfer, AProjectSaveAsksSilentUnitsOnceMoreThenGoesOnWithoutThem)
{
    CQuilloProjData data;
    CQuilloProjSaveManager& save = *GetQuilloProjSaveManager();
    units.silent = {{0, 4}};
    save.Start(&data, Map({{0, 2}, {0, 4}}), &marks, nullptr);
    EXPECT_EQ(ProgressText(), "Receiving MEMORY 01...");
    // Unlike the copy, the save asks all marked units for the same memory at once and waits for
    // them together.
    EXPECT_EQ(units.requests, (std::vector<std::tuple<int, int, int, int>>{{0, 2, 5, 0}, {0, 4, 5, 0}}));
    // Unit 2's memory 0 arrives, but unit 4 is still owed, so memory 1 is not requested yet.
    units.Deliver();
    units.requests.clear();
    TickMs(10000);
    EXPECT_EQ(units.requests, (std::vector<std::tuple<int, int, int, int>>{{0, 4, 5, 0}})) << "only the silent unit";
    units.requests.clear();
    // The second silence takes unit 4 out of the save, and the requests go on with memory 1 for
    // unit 2 alone.
    TickMs(10000);
    EXPECT_EQ(units.requests, (std::vector<std::tuple<int, int, int, int>>{{0, 2, 5, 1}})) << "4 is unmarked";
    // Memory 1 is the one awaited. If this late memory 0 were stored, its zero bytes would replace
    // the 32 received before; the 12 bytes below must not count as memory 1 either.
    save.OnUnitImageReceived(0, 2, 0, Bytes(kQuilloMemorySize).data(), kQuilloMemorySize);  // an old memory
    save.OnUnitImageReceived(0, 2, 1, Bytes(12).data(), 12);                                 // a short one
    // Memory 0 is already in, so 15 rounds remain, each answer bringing the request for the next
    // memory.
    for (int m = 1; m < CQuilloProjData::kMemories; ++m)
        units.Deliver();
    EXPECT_TRUE(save.IsIdle());
    EXPECT_EQ(BoxText(),
              "Pimbo SAVE | Some units were not saved correctly. | (Checkmark on those units will not be cleared) | CLOSE");
    EXPECT_EQ(marks.cleared, (Units{{0, 2}})) << "the marks of the units that completed";
    Bytes memory(kQuilloMemorySize);
    for (int m : {0, 1, 15}) {
        ASSERT_TRUE(data.GetUnitMemory(0, 2, m, memory.data())) << m;
        // Unit 2 gives 32, 33 and 47 for memories 0, 1 and 15, so neither stray delivery has
        // replaced anything.
        EXPECT_EQ(memory[0], 2 * 16 + m) << "the unit's own memory " << m;
    }
    EXPECT_FALSE(data.GetUnitMemory(0, 4, 0, memory.data()));
    // The dropped unit gets no end of transfer here, whereas a failed paste sends it to all units
    // it was started with.
    EXPECT_EQ(units.ends, (Units{{0, 2}}));
}

TEST_F(QuilloTransfer, AProjectSaveWithoutAnyAnswerTimesOut)
{
    CQuilloProjData data;
    CQuilloProjSaveManager& save = *GetQuilloProjSaveManager();
    units.silent = {{1, 7}};
    save.Start(&data, Map({{1, 7}}), &marks, nullptr);
    // One wait, one repeated request and a second wait. With its single unit gone the save has
    // nothing to go on with, and the box reports a time-out, not a partial save.
    TickMs(20000);
    EXPECT_TRUE(save.IsIdle());
    EXPECT_EQ(BoxText(), "Pimbo SAVE | Communication timeout error. |  | CLOSE");
    EXPECT_TRUE(marks.cleared.empty());
    // When no unit answered at all, the end is still sent to the unit that was asked.
    EXPECT_EQ(units.ends, (Units{{1, 7}}));
}

}  // namespace
