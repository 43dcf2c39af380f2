// The output pacing of the sequencer's destinations, without the kernel: the
// card's description chooses the rate, a per-device override changes the
// rate of that device only, and bad overrides are left out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/os/os_midi_alsa.h"

namespace {

// The one name serves as card id, card name and client name, so in these tests a card's kind can
// be told only from its long name.
os::AlsaPortIdentity Card(const std::string& name, const std::string& longName)
{
    os::AlsaPortIdentity id;
    id.hasCard = true;
    id.cardId = name;
    id.cardName = name;
    id.cardLongName = longName;
    id.clientName = name;
    return id;
}

class MidiPacing : public ::testing::Test {
protected:
    // The overrides stay set in the process after a test ends. Setting an empty map here keeps one
    // test's rates out of the next, whatever order they run in.
    void TearDown() override { os::SetMidiRateOverrides({}); }
};

TEST_F(MidiPacing, AUsbCardGoesAtTheUsbRateEveryOtherPortAtTheWireRate)
{
    struct Case {
        os::AlsaPortIdentity id;
        bool usb;
    };
    // A port with no card: only the client name is filled in, and the rest stays as constructed.
    // It must come out at the wire rate.
    os::AlsaPortIdentity soft;
    soft.clientName = "Synth";
    const Case cases[] = {
        {Card("Dalvo Velmar", "Dalvo Velmar at usb-0000:00:14.0-2, full speed"), true},
        {Card("UM-ONE", "Roland UM-ONE at usb-0000:00:1d.0-1.2, full speed"), true},
        {Card("PCH", "HDA Intel PCH at 0xf7f10000 irq 33"), false},
        {Card("Serial", "Serial MIDI (UART16550A)"), false},
        {soft, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.cardLongName + c.id.clientName);
        EXPECT_EQ(os::AlsaIsUsbCard(c.id), c.usb);
        // The answer on USB picks the base pacing, and the card name is the key an override would
        // be found by. No override is set in this test, so the name changes nothing.
        const os::MidiPacing pacing = os::AlsaPacingFor(os::AlsaIsUsbCard(c.id), c.id.cardName);
        EXPECT_EQ(pacing, c.usb ? (os::MidiPacing{25600, 256}) : (os::MidiPacing{3125, 2048}));
    }

    // At the USB rate one 256-byte event goes every 10 ms.
    os::MidiPacer usb(os::kUsbMidiPacing.bytesPerSecond, os::kUsbMidiPacing.burstBytes);
    // Both calls pass time 0. The first uses up the 256-byte burst and need not wait; the second
    // waits 256 / 25600 s = 0.01 s, given in nanoseconds.
    EXPECT_EQ(usb.Reserve(0, 256), 0u);
    EXPECT_EQ(usb.Reserve(0, 256), 10000000u);
}

TEST_F(MidiPacing, AnOverrideChangesTheRateOfItsDeviceOnly)
{
    os::SetMidiRateOverrides(os::ParseMidiRateOverrides("Dalvo Velmar=12800", nullptr));
    // Only the bytes per second are replaced: the burst stays at the 256 of a USB card.
    EXPECT_EQ(os::AlsaPacingFor(true, "Dalvo Velmar"), (os::MidiPacing{12800, 256}));
    EXPECT_EQ(os::AlsaPacingFor(true, "UM-ONE"), os::kUsbMidiPacing);
    EXPECT_EQ(os::AlsaPacingFor(false, "PCH"), os::kMidiWirePacing);
}

TEST_F(MidiPacing, BadOverridesAreLeftOutAndNamed)
{
    struct Case {
        const char* text;
        std::map<std::string, uint32_t> rates;
        std::vector<std::string> rejected;
    };
    // Entries are split at ';' and lose the spaces around name and rate, but "B c" keeps its inner
    // one. The last '=' divides an entry, so "Name=with=sign=400" names "Name=with=sign". A
    // rejected entry is reported as it was written, and the good ones beside it still count.
    const Case cases[] = {
        {"", {}, {}},
        {"A=100; B c = 200 ;", {{"A", 100}, {"B c", 200}}, {}},
        {"A=0;B=-5;C=fast;=7;D", {}, {"A=0", "B=-5", "C=fast", "=7", "D"}},
        {"A=99999999;B=3125", {{"B", 3125}}, {"A=99999999"}},
        {"Name=with=sign=400", {{"Name=with=sign", 400}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> rejected;
        EXPECT_EQ(os::ParseMidiRateOverrides(c.text, &rejected), c.rates);
        EXPECT_EQ(rejected, c.rejected);
    }
}

}  // namespace
