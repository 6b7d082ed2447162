/*
 * Follows sound from text to device: notes are parsed and synthesised into samples, a bank built
 * from XML resolves names to tunes or file paths, and a player sends named sounds to an SDL
 * device. The parsing, synthesis and bank tests judge returned values and open no device. The
 * playing tests have SDL write its output to a temporary file and look there for anything but
 * silence, updating the player frame by frame until something turns up or the frames run out.
 */
#include "host/audio/audio.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <thread>

#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/scope.h"
#include "host/audio/sound_bank.h"
#include "host/errors.h"
#include "support/files.h"

namespace velmora {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Samples alternate left and right, so steps of two stay on the left channel. A crossing is a
// negative sample followed by one at or above zero: left samples -3, 0, 5, -1, 2 give 2, and
// silence gives 0. Over one second of a plain tone the count is its frequency in hertz.
int risingZeroCrossings(const std::vector<std::int16_t>& stereo) {
    int count = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) count += stereo[i - 2] < 0 && stereo[i] >= 0;
    return count;
}

// At tempo 60 a beat lasts one second, so a one-beat note gives a crossing count that reads
// directly as hertz.
Score heldNote(std::string_view notes) {
    return {.tracks = {{.instrument = {.sustain = 1, .release = 0}, .phrase = parsePhrase(notes)}}, .tempo = 60};
}

TEST(Synth, ReadsChordsRestsAndLengthsThatHold) {
    const Phrase phrase = parsePhrase("A4+C#5:2 - | Bb3:0.5 C4");
    std::vector<std::tuple<int, float, float>> notes;
    for (const Note& note : phrase.notes) notes.emplace_back(note.midiPitch, note.start, note.length);
    // The rest keeps the chord's length of 2, so Bb3 starts at 2 + 2 = 4; its own 0.5 then holds
    // for C4, which ends at beat 5.
    EXPECT_EQ(notes, (decltype(notes){{69, 0, 2}, {73, 0, 2}, {58, 4, 0.5F}, {60, 4.5F, 0.5F}}));
    EXPECT_EQ(phrase.beats, 5);
    for (const char* bad : {"H4", "C", "C9", "Cx4", ".4", "C4:", "C4:0", "C4:-1", "C4:nan", ":2", "C4++E4"}) {
        EXPECT_THROW(parsePhrase(bad), std::invalid_argument) << bad;
    }
}

TEST(Synth, PlaysInTuneAndLoopsWithoutChangingLength) {
    EXPECT_NEAR(risingZeroCrossings(synthesise(heldNote("A4"))), 440, 1);
    // Twelve semitones up is an octave, which doubles 440 to 880.
    EXPECT_NEAR(risingZeroCrossings(synthesise(heldNote("A4"), 12)), 880, 1);

    Score loop = heldNote("- A4");
    loop.echo = 0.3F;
    loop.loops = true;
    const auto samples = synthesise(loop);
    // Two beats at one second each, in two channels: the echo's tail adds nothing to the length.
    EXPECT_EQ(samples.size(), 2U * 2 * kSampleRate);
    // The phrase opens with a rest, so sound this early can come from nothing but the echo carried
    // round from the end.
    EXPECT_NE(*std::max_element(samples.begin(), samples.begin() + 1000), 0) << "the echo sounds into the beginning";
}

class SoundBankTest : public testing::Test {
protected:
    void write(const std::string& sounds) {
        writeFixture(_folder.path() / "sound/test.xml", "<sounds><instrument name='i'/>\n" + sounds + "</sounds>");
    }

    TemporaryFolder _folder;
    // Declared after the folder, whose path its initialiser reads.
    Content _content{{_folder.path()}};
};

TEST_F(SoundBankTest, AFileBeatsAnExactNameWhichBeatsTheLongestPattern) {
    write(R"(<sound name="sound/*_bgm" tempo="50" vary="3"><track instrument="i">C4</track></sound>
             <sound name="sound/*_war_bgm" tempo="60"><track instrument="i">C4</track></sound>
             <sound name="sound/1_bgm" tempo="70"><track instrument="i">C4</track></sound>)");
    // The name also fits the first pattern, so getting a path back shows that the file won. It can
    // be empty because it is never played here.
    const auto file = writeFixture(_folder.path() / "sound/9_bgm.mp3", "");
    const SoundBank bank(_content);
    const auto tune = [&](const char* name) { return std::get<Tune>(bank.find(name).value()); };

    EXPECT_EQ(tune("sound/2_bgm.mp3").score->tempo, 50);
    EXPECT_EQ(tune("sound/2_war_bgm.mp3").score->tempo, 60);
    EXPECT_EQ(tune("sound/1_bgm.mp3").score->tempo, 70);
    EXPECT_NE(tune("sound/2_bgm.mp3").semitonesUp, tune("sound/3_bgm.mp3").semitonesUp);
    EXPECT_EQ(std::get<std::filesystem::path>(bank.find("sound/9_bgm.mp3").value()), file);
    EXPECT_FALSE(bank.find("sound/other.mp3"));
}

TEST_F(SoundBankTest, NamesTheFileAndThePlaceOfAFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"<sound", "test.xml:2"},
        {"<sound name='a'/>", "test.xml: sound \"a\": it has no track"},
        {"<sound name='a' tempo='0'/>", "tempo must be"},
        {"<sound name='a'><track instrument='x'/></sound>", "no instrument \"x\""},
        {"<sound name='a'><track instrument='i'>C4 Q4</track></sound>", "\"Q4\""},
        {"<instrument name='i'/>", "defined twice"},
    };
    for (const auto& [xml, message] : cases) {
        write(xml);
        EXPECT_THAT([&] { SoundBank{_content}; }, ThrowsMessage<Error>(HasSubstr(message)));
    }
}

/// An audio device whose sound SDL's driver for that writes to a file, to be listened to.
class RecordedDevice {
public:
    RecordedDevice() { _scope.provide<Log>(LogLevel::off); }

    // Silence is written as zero bytes. The recording is not cleared between calls, so once
    // something has been heard this stays true.
    bool heard() const { return readFile(_recording).find_first_not_of('\0') != std::string::npos; }
    /// Updates the audio once a frame, for so many frames or until something is heard.
    void listen(Audio& audio, int frames) const {
        for (int frame = 0; frame < frames && !heard(); ++frame) {
            audio.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    Scope _scope;
    const TemporaryFolder _folder;
    // The order of these members matters: the path needs the folder, and the variable below needs
    // the path.
    const std::filesystem::path _recording = _folder.path() / "speaker.raw";
    const ScopedVariable _driver{"SDL_AUDIODRIVER", "disk"};
    const ScopedVariable _file{"SDL_DISKAUDIOFILE", _recording.string()};
};

TEST(Audio, ReachesTheDeviceAndReportsANameWithoutASound) {
    // Comes before the audio, so that SDL's variables are set by the time a device opens and
    // outlast the player.
    const RecordedDevice device;
    const Content content;
    Audio audio(content, Audio::Output::device);

    audio.playMusic("sound/music/pve_finalwave.mp3");
    device.listen(audio, 1000);
    EXPECT_TRUE(device.heard());

    audio.playEffect("sound/other/ready.mp3");
    audio.playEffect("sound/other/unheard.mp3");
    EXPECT_THAT(use<ScriptErrors>().take(), testing::ElementsAre(HasSubstr("unheard.mp3")));
}

TEST(Audio, TheVolumesSetBeforeTheDeviceHasOpenedHoldOnceItHas) {
    const RecordedDevice device;
    const Content content;
    Audio audio(content, Audio::Output::device);

    // As the player's settings are applied before the first frame, while the device is still to open: so low that the
    // mixer plays it at nothing. The game's services then open it on a thread of their own.
    audio.setEffectsVolume(0.001F);
    // Joined before the first update, so the device has finished opening by then.
    std::thread(audio.deviceOpening()).join();
    EXPECT_FALSE(audio.deviceOpening()) << "the device is opened twice";
    audio.update();
    audio.playEffect("sound/other/ready.mp3");
    device.listen(audio, 40);
    // Silence has to be checked before the loud effect, since both go to the same recording.
    EXPECT_FALSE(device.heard());

    audio.setEffectsVolume(1);
    audio.playEffect("sound/other/ready.mp3");
    device.listen(audio, 1000);
    EXPECT_TRUE(device.heard());
}

TEST(Sounds, TheGamesOwnAreAudibleAndNeverHarsh) {
    const Content content;
    const SoundBank bank(content);
    for (const char* name : {"music/login", "music/1003_battle_bgm", "other/click_special", "other/victory",
                             "other/exploration_explosion", "hero/anyone_attack", "drevok/anyone_dead"}) {
        const Tune tune = std::get<Tune>(bank.find(std::string("sound/") + name + ".mp3").value());
        const int peak = std::ranges::max(synthesise(*tune.score, tune.semitonesUp));
        EXPECT_GT(peak, 2000) << name;
        EXPECT_LT(peak, 22000) << name;
    }
}

}  // namespace
}  // namespace velmora
