/*
 * Composes four songs from short text phrases. Notes are written as pitch:beats, with r for a rest
 * and | between bars, while chord lines give one symbol per bar or two joined by a comma. Each
 * tune function fixes the song's length in bars, opens tracks through an Arranger bound to that
 * song, then lays accompaniment and melodies down by bar number, counted from zero. The themes are
 * eight bars long, so section starts, chord lines and total length have to stay in step. MakeTunes
 * pairs the finished songs with their file names.
 */
#include "tools/assetgen/tunes.h"

#include <string_view>
#include <vector>

#include "tools/assetgen/arranger.h"

namespace {

// General MIDI programs and drum keys used below.
enum Program : int {
    // Programs count from zero, as in the MIDI message, one below the printed General MIDI list:
    // the trumpet is 56 here and 57 there.
    kGlockenspiel = 9,
    kTubularBells = 14,
    kAccordion = 21,
    kNylonGuitar = 24,
    kAcousticBass = 32,
    kFingerBass = 33,
    kSynthBass = 38,
    kViolin = 40,
    kContrabass = 43,
    kHarp = 46,
    kTimpani = 47,
    kStrings = 48,
    kSlowStrings = 49,
    kChoir = 52,
    kTrumpet = 56,
    kHorn = 60,
    kBrass = 61,
    kClarinet = 71,
    kFlute = 73,
    kTaiko = 116
};
// Keys on the drum channel, where the note number picks an instrument instead of a pitch. Both
// enums convert silently to int and their numbers overlap, 47 being kTimpani as a program and
// kMidTom as a key, so the compiler does not catch a mix-up.
enum Drum : int {
    kKick = 36,
    kSnare = 38,
    kClosedHat = 42,
    kLowTom = 45,
    kMidTom = 47,
    kCrash = 49,
    kRide = 51,
    kTambourine = 54,
    kShaker = 70
};

// --- the title: majestic, D major ------------------------------------------------------------

constexpr std::string_view kTitleA =
    "D5:1.5 E5:.5 F#5:1 A5:1 | B5:1.5 A5:.5 F#5:2 | G5:1 F#5:1 E5:1 D5:1 | E5:3 A4:1 | "
    "D5:1.5 E5:.5 F#5:1 A5:1 | C#6:1.5 B5:.5 A5:2 | B5:1 A5:1 G5:1 E5:1 | D5:4";
// Every bar has to add up to four beats, as the third does with 1.5 + .5 + 1 + 1. The closing A4
// leads back to the D5 that opens kTitleA.
constexpr std::string_view kTitleB =
    "F#5:2 B5:1 A5:1 | G5:2 B4:1 D5:1 | F#5:1.5 E5:.5 D5:1 F#5:1 | E5:3 r:1 | "
    "F#5:2 B5:1 C#6:1 | D6:2 B5:1 G5:1 | E5:1 G5:1 F#5:1 E5:1 | D5:2 A4:2";
// The seventh bar is shared by G and A, so nine chords still cover eight bars.
constexpr std::string_view kTitleChordsA = "D Bm G A D F#m G,A D";
constexpr std::string_view kTitleChordsB = "Bm G D A Bm G Em,A D";

MidiSong TitleTune() {
    // 26 bars are the two of introduction plus three passes of eight; adding a pass means raising
    // this number too.
    MidiSong song{"Veldrune - Title", 84, 4, 26, {}};
    Arranger a(song);
    const size_t strings = a.Track("Strings", 0, kStrings, 92, 64, 70);
    const size_t harp = a.Track("Harp", 1, kHarp, 84, 40, 70);
    const size_t horn = a.Track("Horn", 2, kHorn, 104, 72, 60);
    const size_t cello = a.Track("Basses", 3, kContrabass, 96, 60, 50);
    const size_t timpani = a.Track("Timpani", 4, kTimpani, 90, 64, 50);
    const size_t violins = a.Track("Violins", 5, kViolin, 96, 84, 70);
    const size_t choir = a.Track("Choir", 6, kChoir, 80, 64, 90);
    const size_t trumpet = a.Track("Trumpet", 7, kTrumpet, 100, 56, 60);

    a.Pad(strings, 0, "D G,A", 62, 60);
    a.Arpeggio(harp, 0, "D G,A", 62, 0.5, {0, 1, 2, 3, 4, 3, 2, 1}, 70);
    a.Bass(cello, 0, "D G,A", 38, 2, {0, 2}, 70);
    // The passes start at bars 2, 10 and 18. The middle one takes the B chords because the
    // melodies below run A, B, A at those same bars.
    for (int pass = 0; pass < 3; ++pass) {
        const int bar = 2 + pass * 8;
        const std::string_view chords = pass == 1 ? kTitleChordsB : kTitleChordsA;
        a.Pad(strings, bar, chords, 60, pass == 2 ? 72 : 62);
        a.Arpeggio(harp, bar, chords, 62, 0.5, {0, 1, 2, 3, 4, 3, 2, 1}, pass == 2 ? 78 : 72);
        a.Bass(cello, bar, chords, 38, 2, {0, 2}, 78);
        // This track is not on the drum channel, so 38 is the pitch D, the keynote, and not
        // kSnare. The sixteen characters are the sixteenths of one bar, giving a single stroke on
        // each downbeat.
        a.Rhythm(timpani, bar, 8, "X...............", 38, 70);
    }
    // The bar argument places a phrase, not the order of the calls, which is why the roll for bar
    // 17 can be added after bar 18 is written. The horn's -12 there doubles the trumpet an octave
    // below.
    a.Melody(horn, 2, kTitleA, 0, 88);
    a.Melody(violins, 10, kTitleB, 0, 86);
    a.Pad(choir, 10, kTitleChordsB, 64, 56);
    a.Melody(trumpet, 18, kTitleA, 0, 92);
    a.Melody(horn, 18, kTitleA, -12, 80);
    // a timpani roll into the last return
    a.Rhythm(timpani, 17, 1, "........oooxxxxX", 45, 70);
    return song;
}

// --- the town: cheerful, G major ---------------------------------------------------------------

constexpr std::string_view kTownA =
    "G4:.5 B4:.5 D5:1 B4:.5 D5:.5 G5:1 | E5:1 C5:.5 E5:.5 G5:1.5 E5:.5 | D5:1 B4:.5 G4:.5 B4:1 "
    "D5:1 | "
    "A4:1 F#4:.5 A4:.5 D5:2 | G4:.5 B4:.5 D5:1 B4:.5 D5:.5 G5:1 | A5:1 G5:.5 E5:.5 C5:1.5 E5:.5 | "
    "D5:1 F#5:1 A5:.5 F#5:.5 E5:1 | G5:3 r:1";
// Adjacent literals join with nothing between them, so the space that ends a line is needed:
// without it the last D5:1 and r:1 would run together.
constexpr std::string_view kTownB =
    "B5:1 A5:.5 G5:.5 E5:2 | G5:1 E5:.5 C5:.5 E5:2 | D5:1.5 E5:.5 D5:1 B4:1 | A4:2 D5:2 | "
    "B5:1 A5:.5 B5:.5 G5:1 E5:1 | C6:1 B5:.5 A5:.5 G5:1 E5:1 | C#5:1 E5:1 G5:1 A5:1 | F#5:2 D5:1 "
    "r:1";
constexpr std::string_view kTownChordsA = "G C G D G C D G";
// A7 in the seventh bar supports the C#5 of the melody, a note outside G major.
constexpr std::string_view kTownChordsB = "Em C G D Em C A7 D";

MidiSong TownTune() {
    MidiSong song{"Veldrune - Town", 112, 4, 34, {}};
    Arranger a(song);
    const size_t flute = a.Track("Flute", 0, kFlute, 120, 70, 50);
    const size_t guitar = a.Track("Guitar", 1, kNylonGuitar, 112, 44, 40);
    const size_t bass = a.Track("Bass", 2, kAcousticBass, 118, 64, 30);
    const size_t clarinet = a.Track("Clarinet", 3, kClarinet, 112, 84, 50);
    const size_t glock = a.Track("Glockenspiel", 4, kGlockenspiel, 92, 90, 60);
    const size_t accordion = a.Track("Accordion", 5, kAccordion, 84, 30, 40);
    const size_t drums = a.Track("Percussion", kDrumChannel, 0, 100, 64, 30);

    a.Arpeggio(guitar, 0, "G D", 55, 0.5, {0, 2, 1, 2, 3, 2, 1, 2}, 88);
    a.Bass(bass, 0, "G D", 43, 1, {0, -1, 2, -1}, 92);
    for (int pass = 0; pass < 4; ++pass) {
        const int bar = 2 + pass * 8;
        // Pass 2 is bars 18 to 25, where kTownB and the accordion chords are placed below; moving
        // that section means changing this test and those calls together.
        const std::string_view chords = pass == 2 ? kTownChordsB : kTownChordsA;
        a.Arpeggio(guitar, bar, chords, 55, 0.5, {0, 2, 1, 2, 3, 2, 1, 2}, 90);
        a.Bass(bass, bar, chords, 43, 1, {0, -1, 2, -1}, 94);
        a.Rhythm(drums, bar, 8, "x.o.x.o.x.o.x.o.", kShaker, 62);
        a.Rhythm(drums, bar, 8, "....X.......X...", kTambourine, 60);
    }
    a.Melody(flute, 2, kTownA, 0, 104);
    a.Melody(clarinet, 10, kTownA, -12, 102);
    // Mostly rests, so the bells answer late in each bar. Each note belongs to the chord under it,
    // such as E6 over C in the sixth bar.
    a.Melody(
        glock, 10,
        "r:3 D6:1 | r:3 G6:1 | r:3 B5:1 | r:2 A5:2 | r:3 D6:1 | r:3 E6:1 | r:3 F#6:1 | G6:2 r:2", 0,
        82);
    a.Melody(flute, 18, kTownB, 0, 106);
    a.Pad(accordion, 18, kTownChordsB, 62, 68);
    // The flute rises an octave for the last pass, opening on G5, which leaves the written pitch
    // free for the clarinet.
    a.Melody(flute, 26, kTownA, 12, 100);
    a.Melody(clarinet, 26, kTownA, 0, 96);
    return song;
}

// --- the first battle tune: driving, A minor -------------------------------------------------

constexpr std::string_view kBattleA =
    "A4:1 C5:.5 E5:.5 A5:1.5 G5:.5 | E5:1 D5:.5 C5:.5 D5:1 E5:1 | F5:1.5 E5:.5 D5:1 C5:1 | D5:1 "
    "B4:1 G4:1 B4:1 | "
    "A4:1 C5:.5 E5:.5 A5:1.5 B5:.5 | C6:1 B5:.5 A5:.5 G5:1 E5:1 | F5:1 A5:1 G5:1 F5:1 | E5:2 G#5:2";
constexpr std::string_view kBattleB =
    "D5:.5 F5:.5 A5:1 A5:.5 G5:.5 F5:1 | E5:.5 G5:.5 B5:1 B5:.5 A5:.5 G5:1 | A5:1 C6:1 B5:.5 A5:.5 "
    "G5:1 | B5:2 D6:2 | "
    "F5:1 A5:1 D6:1 C6:1 | B5:1 G#5:1 E5:1 B5:1 | C6:1.5 B5:.5 A5:1 E5:1 | E5:2 E6:2";
constexpr std::string_view kBattleC = "C5:4 | D5:4 | B4:4 | C5:2 E5:2 | F5:4 | G5:4 | G#5:4 | B5:4";
constexpr std::string_view kBattleChordsA = "Am Am F G Am Am F E";
constexpr std::string_view kBattleChordsB = "Dm Em F G Dm E Am E";
// The two closing bars of E carry the G#5 and B5 of kBattleC and pull back to the A minor that
// follows.
constexpr std::string_view kBattleChordsC = "F G Em Am F G E E";

MidiSong FirstBattleTune() {
    // 44 bars are four of introduction plus the five parts of eight listed below.
    MidiSong song{"Veldrune - Battle I", 150, 4, 44, {}};
    Arranger a(song);
    const size_t strings = a.Track("Strings", 0, kStrings, 96, 50, 40);
    const size_t brass = a.Track("Brass", 1, kBrass, 104, 76, 40);
    const size_t bass = a.Track("Bass", 2, kFingerBass, 100, 64, 20);
    const size_t violins = a.Track("Violins", 3, kViolin, 96, 84, 50);
    const size_t choir = a.Track("Choir", 4, kChoir, 80, 64, 70);
    const size_t timpani = a.Track("Timpani", 5, kTimpani, 90, 64, 40);
    const size_t drums = a.Track("Drums", kDrumChannel, 0, 100, 64, 30);

    const std::string_view intro = "Am F G E";
    a.Arpeggio(strings, 0, intro, 57, 0.5, {0, 0, 2, 0, 1, 0, 2, 1}, 84);
    a.Rhythm(drums, 0, 4, "X...x...X...x...", kKick, 84);
    a.Rhythm(drums, 0, 4, "x.x.x.x.x.x.x.x.", kClosedHat, 60);
    a.Rhythm(timpani, 0, 4, "X.......X.......", 45, 80);
    // The first half of bar 3 is silent, so the snare enters only to lead into the part at bar 4.
    a.Rhythm(drums, 3, 1, "........x.x.xxxx", kSnare, 80);
    struct Part {
        int bar;
        std::string_view chords;
    };
    const Part parts[5] = {{4, kBattleChordsA},
                           {12, kBattleChordsB},
                           {20, kBattleChordsC},
                           {28, kBattleChordsA},
                           {36, kBattleChordsB}};
    for (const Part& p : parts) {
        // string_view compares the text, not the address, so any part given the same chords as
        // kBattleChordsC would also be played as a breakdown.
        const bool breakdown = p.chords == kBattleChordsC;
        if (breakdown) {
            a.Arpeggio(strings, p.bar, p.chords, 57, 0.25, {0, 1, 2, 1}, 70); // tremolo
            a.Pad(choir, p.bar, p.chords, 60, 70);
            a.Bass(bass, p.bar, p.chords, 33, 2, {0, 0}, 84);
            a.Rhythm(drums, p.bar, 8, "X.......x.......", kKick, 84);
            a.Rhythm(drums, p.bar, 8, "....x.x.....x.xx", kLowTom, 74);
            a.Rhythm(drums, p.bar, 8, "..........x.....", kMidTom, 70);
            // Skips the full kit below: snare, hat, crash and timpani rest through bars 20 to 27.
            continue;
        }
        a.Arpeggio(strings, p.bar, p.chords, 57, 0.5, {0, 0, 2, 0, 1, 0, 2, 1}, 86);
        a.Bass(bass, p.bar, p.chords, 33, 0.5, {0, 0, 7, 0, 0, 2, 7, 0}, 88);
        a.Rhythm(drums, p.bar, 8, "X.....x.X.x.....", kKick, 90);
        a.Rhythm(drums, p.bar, 8, "....X.......X..o", kSnare, 86);
        a.Rhythm(drums, p.bar, 8, "x.x.x.x.x.x.x.x.", kClosedHat, 64);
        // A count of one marks just the opening bar of the part, while the patterns given 8 run
        // through it.
        a.Rhythm(drums, p.bar, 1, "X...............", kCrash, 80);
        a.Rhythm(timpani, p.bar, 8, "X...............", 45, 76);
    }
    a.Melody(brass, 4, kBattleA, 0, 96);
    a.Melody(violins, 12, kBattleB, 0, 94);
    // Spells out the same chords as kBattleChordsB, which the strings and bass play in these bars,
    // so the two must change together.
    a.Pad(brass, 12, "Dm Em F G Dm E Am E", 62, 60);
    a.Melody(brass, 20, kBattleC, 0, 84);
    a.Melody(brass, 28, kBattleA, 0, 100);
    a.Melody(violins, 28, kBattleA, 12, 90);
    a.Melody(violins, 36, kBattleB, 0, 100);
    a.Melody(brass, 36, kBattleB, -12, 92);
    return song;
}

// --- the second battle tune: dark and heavy, D minor ------------------------------------------

constexpr std::string_view kDarkA =
    "D5:1.5 E5:.5 F5:1 D5:1 | F5:1 G5:1 F5:1 D5:1 | E5:1.5 F5:.5 G5:1 E5:1 | D5:3 A4:1 | "
    "D5:1.5 E5:.5 F5:1 A5:1 | Bb5:1.5 A5:.5 G5:1 F5:1 | G5:1 Bb5:1 A5:1 G5:1 | A5:2 C#5:2";
constexpr std::string_view kDarkB =
    "G5:2 Bb5:1 D6:1 | A5:2 F5:1 D5:1 | Bb5:1.5 A5:.5 G5:1 F5:1 | E5:2 A5:2 | "
    "D6:1.5 C6:.5 Bb5:1 G5:1 | A5:1.5 G5:.5 F5:1 D5:1 | E5:1 G5:1 Bb5:1 G5:1 | A5:3 r:1";
constexpr std::string_view kDarkChordsA = "Dm Bb C Dm Dm Bb Gm A";
// Edim is E, G and Bb, exactly the notes kDarkB plays in its seventh bar.
constexpr std::string_view kDarkChordsB = "Gm Dm Bb A Gm Dm Edim A";

MidiSong SecondBattleTune() {
    MidiSong song{"Veldrune - Battle II", 128, 4, 36, {}};
    Arranger a(song);
    const size_t synth_bass = a.Track("Synth bass", 0, kSynthBass, 100, 64, 20);
    const size_t ostinato = a.Track("Low strings", 1, kSlowStrings, 96, 44, 50);
    const size_t horns = a.Track("Horns", 2, kHorn, 104, 80, 50);
    const size_t choir = a.Track("Choir", 3, kChoir, 86, 64, 90);
    const size_t brass = a.Track("Brass", 4, kBrass, 104, 70, 40);
    const size_t bells = a.Track("Bells", 5, kTubularBells, 76, 96, 80);
    const size_t taiko = a.Track("Taiko", 6, kTaiko, 100, 64, 40);
    const size_t drums = a.Track("Drums", kDrumChannel, 0, 96, 64, 30);

    // Four entries of a quarter beat span one beat, half the length of a cycle at the usual
    // eighth-note pace of four.
    a.Bass(synth_bass, 0, "Dm Dm Bb A", 38, 0.25, {0, 0, 7, 0}, 82);
    a.Rhythm(taiko, 0, 4, "X.......x...x...", 40, 86);
    struct Part {
        int bar;
        std::string_view chords;
    };
    const Part parts[4] = {
        {4, kDarkChordsA}, {12, kDarkChordsB}, {20, kDarkChordsA}, {28, kDarkChordsB}};
    for (const Part& p : parts) {
        a.Bass(synth_bass, p.bar, p.chords, 38, 0.25, {0, 0, 7, 0}, 86);
        a.Arpeggio(ostinato, p.bar, p.chords, 50, 0.5, {0, 2, 0, 1, 0, 2, 0, 1}, 84);
        a.Pad(choir, p.bar, p.chords, 62, p.bar >= 20 ? 76 : 64);
        a.Rhythm(taiko, p.bar, 8, "X.......x...x...", 40, 88);
        a.Rhythm(drums, p.bar, 8, "X..x..X...X..x..", kKick, 92);
        a.Rhythm(drums, p.bar, 8, "....X.......X...", kSnare, 84);
        a.Rhythm(drums, p.bar, 8, "x.x.x.x.x.x.x.x.", kRide, 56);
        a.Rhythm(drums, p.bar, 1, "X...............", kCrash, 80);
        // One bell on D opens each part and one on A marks its middle, four bars later.
        a.Rhythm(bells, p.bar, 1, "X...............", 62, 76);
        a.Rhythm(bells, p.bar + 4, 1, "X...............", 57, 70);
    }
    a.Melody(horns, 4, kDarkA, 0, 92);
    a.Melody(brass, 12, kDarkB, 0, 96);
    a.Melody(horns, 12, kDarkB, -12, 82);
    a.Melody(brass, 20, kDarkA, 0, 98);
    a.Melody(horns, 20, kDarkA, -12, 86);
    a.Melody(brass, 28, kDarkB, 0, 102);
    // The choir already holds its chords in these bars; the melody goes onto the same track and
    // sounds with them.
    a.Melody(choir, 28, kDarkB, -12, 80);
    // Bar 35 is the last of the 36, so this fill leads into the repeat.
    a.Rhythm(drums, 35, 1, "........x.x.xxxx", kSnare, 84);
    return song;
}

} // namespace

// The file names are string literals, so the pointers in each Tune stay valid for the whole run.
std::vector<Tune> MakeTunes() {
    return {{"QOR_MU_08.MID", TitleTune()},
            {"QOR_GM_13.MID", TownTune()},
            {"QOR_GM_11.MID", FirstBattleTune()},
            {"QOR_MU_15.MID", SecondBattleTune()}};
}
