// The byte layout, read and written, and the faults a damaged file may carry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <thread>

#include "mapfile/map_file.h"
#include "mapfile/map_parse.h"
#include "mapfile/mapped_file.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "test_bytes.h"

namespace {

// A level with short names for its lists; never copied, so the names stay its own.
struct Level : ::Level {
  Level() = default;
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;
  T_XObject_System& sprites = SpriteSystem;
  T_Generator_System& generators = GeneratorSystem;
  TGun_System& guns = GunSystem;
  std::vector<uint8_t> Encode() const { return EncodeMap(*this); }
  // Every stored field but Row and Slot, which loading recomputes.
  std::vector<uint8_t> EncodeUnfiled() const {
    MapContents c;
    c.sprites.assign(sprites.Items.begin(), sprites.Items.begin() + sprites.Count);
    c.generators.assign(generators.Items.begin(), generators.Items.begin() + generators.Count);
    c.guns.assign(guns.Items.begin(), guns.Items.begin() + guns.Count);
    for (auto& r : c.sprites) r.Row = r.Slot = 0;
    for (auto& r : c.generators) r.Row = r.Slot = 0;
    for (auto& r : c.guns) r.Row = r.Slot = 0;
    return EncodeMap(c);
  }
};

TEST(MapLayout, EmptyLevelIsThreeZeroCounts) {
  Level level;
  EXPECT_EQ(level.Encode(), Bytes().I32(0).I32(0).I32(0).data());
}

TEST(MapLayout, SpriteRecordIsSixtyBytesPlusTheName) {
  Level level;
  TXObject s;
  s.X = 1.5f;
  s.Y = 2.25f;
  s.Z = 0.125f;
  s.TargetX = 3;
  s.TargetY = 4;
  s.TargetZ = 5;
  s.Speed = 6;
  s.Angle = 45;
  s.Spin = 90;
  s.CatalogueIndex = 99;  // never stored
  s.Aspect = 0.75f;
  s.Width = 2;
  s.Height = 1.5f;
  s.FileName = "sun01.png";  // 9 characters
  AddSprite(level.sprites, s);
  s.FileName = "";
  s.Y = 7.5f;
  AddSprite(level.sprites, s);

  Bytes expected;
  expected.I32(2);                            // sprite count
  expected.F32(1.5f).F32(2.25f).F32(0.125f);  // X, Y, Z
  expected.F32(3).F32(4).F32(5);              // TargetX, TargetY, TargetZ
  expected.F32(6).F32(45).F32(90);            // Speed, Angle, Spin
  expected.F32(0.75f).F32(2).F32(1.5f);       // Aspect, Width, Height
  expected.I32(2).I32(0);                     // Row 2, Slot 0
  expected.I32(9).Text("sun01.png");          // L, FileName: 69 bytes in all
  expected.F32(1.5f).F32(7.5f).F32(0.125f);   // second sprite
  expected.F32(3).F32(4).F32(5).F32(6).F32(45).F32(90);
  expected.F32(0.75f).F32(2).F32(1.5f);
  expected.I32(7).I32(0);  // Row 7, Slot 0
  expected.I32(0);         // empty name: 60 bytes in all
  expected.I32(0).I32(0);  // generator and gun counts
  EXPECT_EQ(level.Encode(), expected.data());
  EXPECT_EQ(expected.size(), 4u + 69 + 60 + 8);
}

TEST(MapLayout, GeneratorIsThirtySevenBytesAndGunThirtyTwo) {
  Level level;
  TGenerator g;
  g.X = 0.5f;
  g.Y = 3.5f;
  g.RandomX = true;
  g.Kind = 1;
  g.Variant = 9;
  g.Frequency = -3;
  g.Quantity = 40;
  AddGenerator(level.generators, g);
  TGun gun;
  gun.X = 1;
  gun.Y = 5.25f;
  gun.Version = 1;  // gets the standard look when added
  AddGun(level.guns, gun);

  Bytes expected;
  expected.I32(0);                         // no sprites
  expected.I32(1);                         // generator count
  expected.F32(0.5f).F32(3.5f).F32(0);     // X, Y, Z
  expected.U8(1);                          // RandomX
  expected.I32(1).I32(9).I32(-3).I32(40);  // Kind, Variant, Frequency, Quantity
  expected.I32(3).I32(0);                  // Row, Slot
  expected.I32(1);                         // gun count
  expected.F32(1).F32(5.25f).F32(0);       // X, Y, Z
  expected.I32(1);                         // Version
  expected.F32(0.05125f).F32(0.1375f);     // Width, Height
  expected.I32(5).I32(0);                  // Row, Slot
  EXPECT_EQ(level.Encode(), expected.data());
  EXPECT_EQ(expected.size(), 12u + 37 + 32);
}

TEST(MapLayout, ReadsEveryFieldOfEveryRecordType) {
  Bytes b;
  SpriteRecord(b.I32(1), 1.5f, 2.5f, "a.png", 77, 88);
  GeneratorRecord(b.I32(1), 4.5f, 7);  // RandomX 7: any non-zero byte is on
  GunRecord(b.I32(1), 6.5f, 3);
  MapContents contents;
  ASSERT_TRUE(ParseMap(b.data(), "level.map", contents).ok());
  ASSERT_EQ(contents.sprites.size(), 1u);
  const TXObject& s = contents.sprites[0];
  EXPECT_EQ(s.X, 1.5f);
  EXPECT_EQ(s.Y, 2.5f);
  EXPECT_EQ(s.Angle, 45.0f);
  EXPECT_EQ(s.Spin, 90.0f);
  EXPECT_EQ(s.Aspect, 1.0f);
  EXPECT_EQ(s.Width, 0.5f);
  EXPECT_EQ(s.Row, 77);  // as stored: only filing recomputes it
  EXPECT_EQ(s.Slot, 88);
  EXPECT_EQ(s.FileName, "a.png");
  ASSERT_EQ(contents.generators.size(), 1u);
  const TGenerator& g = contents.generators[0];
  EXPECT_TRUE(g.RandomX);
  EXPECT_EQ(g.Kind, 1);
  EXPECT_EQ(g.Variant, 4);
  EXPECT_EQ(g.Frequency, 3);
  EXPECT_EQ(g.Quantity, 12);
  ASSERT_EQ(contents.guns.size(), 1u);
  EXPECT_EQ(contents.guns[0].Version, 3);
  EXPECT_EQ(contents.guns[0].Width, 0.2f);
  EXPECT_EQ(contents.guns[0].Height, 0.3f);
  EXPECT_EQ(contents.guns[0].Angle, 0.0f);
  EXPECT_EQ(s.CatalogueIndex, kNotInCatalogue);  // found only when filed into a level
}

TEST(MapLayout, NoGeneratorsThenGuns) {
  Bytes b;
  b.I32(0).I32(0);  // no sprites, no generators
  GunRecord(GunRecord(b.I32(2), 1.5f), 2.5f);
  MapContents contents;
  ASSERT_TRUE(ParseMap(b.data(), "level.map", contents).ok());
  EXPECT_TRUE(contents.generators.empty());
  ASSERT_EQ(contents.guns.size(), 2u);
  EXPECT_EQ(contents.guns[1].Y, 2.5f);
}

TEST(MapLayout, NegativeCountsMeanNoRecordsAndTrailingBytesAreIgnored) {
  Bytes b;
  b.I32(-1).I32(std::numeric_limits<int32_t>::min());  // sprites, generators
  GunRecord(b.I32(1), 1.5f);
  b.Text("trailing bytes");
  MapContents contents;
  const MapReport report = ParseMap(b.data(), "level.map", contents);
  EXPECT_TRUE(report.ok()) << report.message;
  EXPECT_TRUE(contents.sprites.empty());
  EXPECT_EQ(contents.guns.size(), 1u);
}

TEST(MapLayout, FileNameBytesAndOddFloatsSurviveUnchanged) {
  std::string everyByte;
  for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
  const float odd[] = {std::numeric_limits<float>::quiet_NaN(),
                       -std::numeric_limits<float>::infinity(), -0.0f,
                       std::numeric_limits<float>::denorm_min(),
                       std::bit_cast<float>(0xFFC00001u)};  // a negative NaN with a payload
  MapContents contents;
  for (float value : odd) {
    TXObject s;
    s.X = value;
    s.Spin = value;
    s.FileName = everyByte;
    contents.sprites.push_back(s);
  }
  const std::vector<uint8_t> bytes = EncodeMap(contents);
  MapContents back;
  ASSERT_TRUE(ParseMap(bytes, "level.map", back).ok());
  EXPECT_EQ(EncodeMap(back), bytes);
  EXPECT_EQ(back.sprites[0].FileName, everyByte);
}

// ---- damaged files: one row per kind of damage ----

struct DamageCase {
  const char* name;
  Bytes bytes;
  MapStatus status;
  size_t sprites, generators, guns;  // complete records kept
  const char* message;
};

Bytes TwoSprites() {
  Bytes b;
  return SpriteRecord(SpriteRecord(b.I32(2), 0, 1.5f, "one.png"), 0, 2.5f, "two.png");
}

std::vector<DamageCase> DamageCases() {
  std::vector<DamageCase> cases;
  const auto add = [&](const char* name, Bytes b, MapStatus status, size_t s, size_t g, size_t u,
                       const char* message) {
    cases.push_back({name, std::move(b), status, s, g, u, message});
  };
  Bytes b;

  add("EmptyFile", Bytes(), MapStatus::NotAMap, 0, 0, 0,
      "Файл «level.map» не является картой: он короче 12 байт.");
  add("ElevenBytes", Bytes().I32(0).I32(0).U8(0).U8(0).U8(0), MapStatus::NotAMap, 0, 0, 0,
      "Файл «level.map» не является картой: он короче 12 байт.");
  add("PlainText", Bytes().Text("This is not a level at all."), MapStatus::NotAMap, 0, 0, 0,
      "Файл «level.map» не является картой: это текст.");
  b = Bytes();
  add("HugeCountNoRecords", b.I32(std::numeric_limits<int32_t>::max()).I32(0).I32(0),
      MapStatus::NotAMap, 0, 0, 0,
      "Файл «level.map» не является картой: раздел спрайтов, запись 1 из 2147483647 обрывается.");
  add("CountLargerThanRecords", TwoSprites().Cut(60 + 7), MapStatus::Damaged, 1, 0, 0,
      "Файл «level.map» повреждён: раздел спрайтов, запись 2 из 2 отсутствует.");
  add("SpriteCutShort", TwoSprites().Cut(30), MapStatus::Damaged, 1, 0, 0,
      "Файл «level.map» повреждён: раздел спрайтов, запись 2 из 2 обрывается.");
  b = Bytes();
  SpriteRecord(b.I32(2), 0, 1.5f, "one.png");
  SpriteRecord(b, 0, 2.5f, "").Cut(4).I32(-5).I32(0).I32(0);  // name length -5
  add("NameLengthNegative", b, MapStatus::Damaged, 1, 0, 0,
      "Файл «level.map» повреждён: раздел спрайтов, запись 2 из 2: неверная длина имени файла "
      "(-5).");
  b = Bytes();
  SpriteRecord(b.I32(2), 0, 1.5f, "one.png");
  SpriteRecord(b, 0, 2.5f, "").Cut(4).I32(1000).Text("short").I32(0).I32(0);
  add("NameLongerThanTheFile", b, MapStatus::Damaged, 1, 0, 0,
      "Файл «level.map» повреждён: раздел спрайтов, запись 2 из 2 обрывается.");
  add("GeneratorCountMissing", TwoSprites(), MapStatus::Damaged, 2, 0, 0,
      "Файл «level.map» повреждён: нет числа записей раздела генераторов.");
  b = TwoSprites();
  GeneratorRecord(GeneratorRecord(b.I32(3), 1.5f), 2.5f).Cut(1);
  add("GeneratorCutShort", b, MapStatus::Damaged, 2, 1, 0,
      "Файл «level.map» повреждён: раздел генераторов, запись 2 из 3 обрывается.");
  b = TwoSprites();
  GeneratorRecord(b.I32(1), 1.5f);
  add("GunCountMissing", b, MapStatus::Damaged, 2, 1, 0,
      "Файл «level.map» повреждён: нет числа записей раздела пушек.");
  b = Bytes().I32(0).I32(0);
  GunRecord(GunRecord(b.I32(5), 1.5f), 2.5f).Cut(31);
  add("GunCutShort", b, MapStatus::Damaged, 0, 0, 1,
      "Файл «level.map» повреждён: раздел пушек, запись 2 из 5 обрывается.");
  // Names longer than the block a file is counted through.
  b = Bytes();
  SpriteRecord(SpriteRecord(b.I32(2), 0, 1.5f, std::string(300, 'a')), 0, 2.5f, "two.png");
  GunRecord(b.I32(0).I32(2), 1.5f).Cut(1);
  add("LongNamesThenGunCutShort", b, MapStatus::Damaged, 2, 0, 0,
      "Файл «level.map» повреждён: раздел пушек, запись 1 из 2 обрывается.");
  // A count of -1 written before records: what follows reads as counts the file
  // cannot hold, and the fault is named where it is.
  b = Bytes();
  SpriteRecord(SpriteRecord(b.I32(-1), 0, 1.5f, "one.png"), 0, 2.5f, "two.png");
  add("SpriteCountMinusOneBeforeSprites", b, MapStatus::NotAMap, 0, 0, 0,
      "Файл «level.map» не является картой: раздел спрайтов: неверное число записей (-1).");
  b = TwoSprites();
  GeneratorRecord(GeneratorRecord(b.I32(-2), 2.5f), 3.5f);
  add("GeneratorCountNegativeBeforeGenerators", b, MapStatus::Damaged, 2, 0, 0,
      "Файл «level.map» повреждён: раздел генераторов: неверное число записей (-2).");
  b = Bytes().I32(-1).I32(0);
  GunRecord(GunRecord(b.I32(3), 1.5f), 2.5f);
  add("NegativeCountThenGunsCutShort", b, MapStatus::Damaged, 0, 0, 2,
      "Файл «level.map» повреждён: раздел пушек, запись 3 из 3 отсутствует.");
  b = Bytes().I32(0).I32(0);
  GunRecord(b.I32(1), 1.5f).Cut(1);
  add("OnlyRecordCutShort", b, MapStatus::NotAMap, 0, 0, 0,
      "Файл «level.map» не является картой: раздел пушек, запись 1 из 1 обрывается.");
  return cases;
}

class DamagedMapTest : public testing::TestWithParam<DamageCase> {};

// The records a sink is handed, kept in file order.
class ContentsOf : public MapRecordSinkOver<ContentsOf> {
 public:
  explicit ContentsOf(MapContents& out) : out_(out) {}
  template <class Record>
  void TakeRecord(const Record& record) {
    RecordsOf<Record>(out_).push_back(record);
  }

 private:
  MapContents& out_;
};

TEST_P(DamagedMapTest, KeepsCompleteRecordsAndSaysWhere) {
  const DamageCase& c = GetParam();
  MapContents contents;
  const MapReport report = ParseMap(c.bytes.data(), "level.map", contents);
  EXPECT_EQ(report.status, c.status);
  EXPECT_EQ(report.message, c.message);
  EXPECT_EQ(contents.sprites.size(), c.sprites);
  EXPECT_EQ(contents.generators.size(), c.generators);
  EXPECT_EQ(contents.guns.size(), c.guns);
  // Reserving from a claimed count would show up here as a huge capacity.
  EXPECT_LE(contents.sprites.capacity() * kSpriteRecordFixedBytes, c.bytes.size());

  // Loading into the systems keeps the same records and reports the same.
  TempFolder folder;
  const std::string path = folder / "level.map";
  WriteFile(path, c.bytes.data());
  Level level;
  const MapReport loaded = LoadMap(path, level);
  EXPECT_EQ(loaded.status, c.status);
  EXPECT_EQ(level.sprites.Count, static_cast<int32_t>(c.sprites));
  EXPECT_EQ(level.generators.Count, static_cast<int32_t>(c.generators));
  EXPECT_EQ(level.guns.Count, static_cast<int32_t>(c.guns));

  // Counting walks the same records, with the same report, from the bytes and
  // from the file, whose fields and names straddle blocks of any size.
  const std::string parsedMessage = ParseMap(c.bytes.data(), path, contents).message;
  const size_t fromBytes = 0;
  for (const size_t block : {fromBytes, size_t(1), size_t(7), size_t(61), size_t(1) << 18}) {
    MapRecordCounts counts;
    const MapReport counted = block != fromBytes ? CountMapFileRecords(path, counts, block)
                                                 : CountMapRecords(c.bytes.data(), path, counts);
    EXPECT_EQ(counted.status, c.status) << "block bytes (0: from the bytes): " << block;
    EXPECT_EQ(counted.message, parsedMessage);
    EXPECT_EQ(counts.Of<TXObject>(), static_cast<int64_t>(c.sprites));
    EXPECT_EQ(counts.Of<TGenerator>(), static_cast<int64_t>(c.generators));
    EXPECT_EQ(counts.Of<TGun>(), static_cast<int64_t>(c.guns));
  }

  // Reading as far as the counts reach, in chunks of any size, then handing over
  // the records counted: the bytes read may end before the file does.
  for (const size_t chunk : {size_t(1), size_t(7), size_t(61)}) {
    FilePrefixReader file(chunk);
    ASSERT_EQ(file.Open(path), 0);
    MapRecordCounts counts;
    const MapReport counted = CountMapRecords(file, path, counts);
    EXPECT_EQ(counted.message, parsedMessage) << "chunk bytes " << chunk;
    MapContents decoded;
    ContentsOf sink(decoded);
    DecodeCountedRecords(file.ReadSoFar(), counts, sink);
    EXPECT_EQ(EncodeMap(decoded), EncodeMap(contents)) << "chunk bytes " << chunk;
  }
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedMapTest, testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a text file given as a map ----

// A level's JSON given by mistake reads as a first sprite record "1 of
// 572525179" cut short; only text whose count cannot fit is called text, so
// damaged maps keep saying where they are damaged.
constexpr const char* kJson = "это текст JSON (карту из него делает команда «tarvelon-map pack»)";

struct TextAsMapCase {
  const char* name;
  Bytes bytes;
  uint64_t claimedBytes;  // 0: bytes is the whole file; else its head, of a file too big to make
  const char* why;  // what follows "не является картой: "; null: the head is no text
};

class TextAsMapTest : public testing::TestWithParam<TextAsMapCase> {};

TEST_P(TextAsMapTest, OnlyTextThatCannotBeAMap) {
  const TextAsMapCase& c = GetParam();
  if (c.claimedBytes != 0) {
    EXPECT_EQ(TextInPlaceOfMap(c.bytes.data(), c.claimedBytes), c.why ? c.why : "");
    return;
  }
  const auto notAMap = [&](const std::string& file) {
    return "Файл «" + file + "» не является картой: " + c.why + ".";
  };
  MapContents contents;
  const MapReport report = ParseMap(c.bytes.data(), "f", contents);
  EXPECT_EQ(report.status, MapStatus::NotAMap);
  EXPECT_EQ(report.message, notAMap("f"));
  // The head looked at straddles blocks when a file is counted a byte at a time.
  TempFolder folder;
  WriteFile(folder / "f", c.bytes.data());
  MapRecordCounts counts;
  const MapReport counted = CountMapFileRecords(folder / "f", counts, 1);
  EXPECT_EQ(counted.status, MapStatus::NotAMap);
  EXPECT_EQ(counted.message, notAMap(folder / "f"));
}

// What "{\n \"" makes as a sprite count: 572525179.
constexpr uint64_t kJsonStartCount = 0x22200A7B;

INSTANTIATE_TEST_SUITE_P(
    Heads, TextAsMapTest,
    testing::Values(
        TextAsMapCase{"LevelJson", Bytes().Text("{\n \"sprites\": []}"), 0, kJson},
        TextAsMapCase{"CompactJson", Bytes().Text("{\"sprites\":[],\"generators\":[]}"), 0, kJson},
        TextAsMapCase{"JsonAfterByteOrderMark",
                      Bytes().U8(0xEF).U8(0xBB).U8(0xBF).Text("{\"sprites\": []}"), 0, kJson},
        TextAsMapCase{"PlainText", Bytes().Text("This is not a level at all."), 0, "это текст"},
        TextAsMapCase{"ShorterThanTheCounts", Bytes().Text("{}"), 0, "он короче 12 байт"},
        // A count of text characters that the file could hold: a map of many sprites.
        TextAsMapCase{"TextCountThatFits", Bytes().Text("{\n \""),
                      kEmptyMapBytes + kJsonStartCount* kSpriteRecordFixedBytes, nullptr},
        TextAsMapCase{"TextCountOneByteShortOfFitting", Bytes().Text("{\n \""),
                      kEmptyMapBytes + kJsonStartCount* kSpriteRecordFixedBytes - 1, kJson},
        // 123 sprites begin with '{', cut short after their count.
        TextAsMapCase{"MapCutShortStartingWithABrace", Bytes().I32(123).I32(0).I32(0).U8(0), 0,
                      "раздел спрайтов, запись 1 из 123 обрывается"},
        TextAsMapCase{"MapCutInItsFirstRecord",
                      SpriteRecord(Bytes().I32(2), 0.5f, 1.5f, "sun01.png").Cut(3), 0,
                      "раздел спрайтов, запись 1 из 2 обрывается"},
        TextAsMapCase{"BinaryOtherThanAMap", Bytes().U8(0x89).Text("PNG\r\n").U8(0x1A).Text("\n"),
                      4096, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- files on disk ----

// A pipe has no size to count against: it is read whole, with the same counts.
TEST(MapFile, CountsRecordsFromAPipe) {
  TempFolder folder;
  const std::string path = folder / "level.fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  Bytes b = TwoSprites();
  GunRecord(b.I32(0).I32(1), 1.5f);
  std::thread writer([&] { WriteFile(path, b.data()); });
  MapRecordCounts counts;
  const MapReport report = CountMapFileRecords(path, counts, 7);
  writer.join();
  EXPECT_TRUE(report.ok()) << report.message;
  EXPECT_EQ(counts.Of<TXObject>(), 2);
  EXPECT_EQ(counts.Of<TGun>(), 1);
}

// A file cut shorter after it was opened is a failed read, not a damaged map:
// the bytes the count stops at were never the file's last.
TEST(MapFile, AFileThatShrinksWhileCountedIsAReadFailure) {
  TempFolder folder;
  const std::string path = folder / "level.map";
  Bytes b = TwoSprites();
  WriteFile(path, b.I32(0).I32(0).data());
  FileBlockReader file(7);
  ASSERT_EQ(file.Open(path), 0);
  ASSERT_EQ(::truncate(path.c_str(), 30), 0);
  MapRecordCounts counts;
  CountMapRecords(file, path, counts);
  EXPECT_EQ(file.error(), EIO);
}

TEST(MapFile, SaveAndLoadGiveBackEveryStoredField) {
  Level saved;
  AddCatalogueEntry(saved.sprites, "rock.png", Point2f(64, 64));
  for (int i = 0; i < 250; ++i) {
    TXObject s;
    s.X = 0.01f * i;
    s.Y = 0.37f * i;
    s.Angle = static_cast<float>(i % 360);
    s.Spin = 7;
    s.Width = 0.5f;
    s.Height = 0.25f;
    s.FileName = i % 2 ? "rock.png" : "gone.png";
    AddSprite(saved.sprites, s);
    TGenerator g;
    g.Y = 0.5f * i;
    g.Quantity = i;
    AddGenerator(saved.generators, g);
  }
  DeleteSprite(saved.sprites, 3);  // numbers follow the list, not the order of adding
  TGun gun;
  gun.Y = 1.5f;
  gun.Version = 1;
  AddGun(saved.guns, gun);
  gun.Version = 4;
  gun.Width = 0.75f;
  AddGun(saved.guns, gun);

  TempFolder folder;
  const std::string path = folder / "level.map";
  ASSERT_TRUE(SaveMap(path, saved).ok());

  Level loaded;
  // A new run may find the image under another entry.
  AddCatalogueEntry(loaded.sprites, "crater.png", Point2f(32, 32));
  AddCatalogueEntry(loaded.sprites, "rock.png", Point2f(64, 64));
  const MapReport report = LoadMap(path, loaded);
  ASSERT_TRUE(report.ok()) << report.message;
  EXPECT_EQ(loaded.EncodeUnfiled(), saved.EncodeUnfiled());
  ASSERT_EQ(loaded.sprites.Count, saved.sprites.Count);
  for (int32_t i = 0; i < loaded.sprites.Count; ++i) {
    const TXObject& s = loaded.sprites.Items[i];
    EXPECT_EQ(s.FileName, saved.sprites.Items[i].FileName);
    EXPECT_EQ(s.CatalogueIndex, s.FileName == "rock.png" ? 1 : kNotInCatalogue) << i;
  }
  EXPECT_EQ(loaded.guns.Items[0].Width, kStandardGunWidth);  // standard look again
  EXPECT_EQ(loaded.guns.Items[1].Width, 0.75f);
}

// Names of any bytes through File > Load and the save: each stored once
// however many sprites show it, and written back byte for byte.
TEST(MapFile, NamesOfAnyBytesLoadAsSharedCopiesAndSaveUnchanged) {
  std::string everyByte;
  for (int c = 255; c >= 0; --c) everyByte += static_cast<char>(c);
  const std::string names[] = {
      std::string("a\0b.png", 7), std::string(1, '\0'), "\xFF", "\xCF\xEB\xE0.png", "", everyByte};
  Bytes b;
  b.I32(2 * std::size(names));
  int32_t slot = 0;  // all in row 0, in file order, as loading files them
  for (int copy = 0; copy < 2; ++copy) {
    for (const std::string& name : names) SpriteRecord(b, copy, 0.5f, name, 0, slot++);
  }
  b.I32(0).I32(0);
  TempFolder folder;
  WriteFile(folder / "names.map", b.data());
  Level level;
  ASSERT_TRUE(LoadMap(folder / "names.map", level).ok());
  ASSERT_EQ(level.sprites.Count, static_cast<int32_t>(2 * std::size(names)));
  for (size_t i = 0; i < std::size(names); ++i) {
    const SpriteName& first = level.sprites.Items[i].FileName;
    EXPECT_EQ(first.str(), names[i]);
    EXPECT_EQ(&first.str(), &level.sprites.Items[i + std::size(names)].FileName.str()) << i;
  }
  ASSERT_TRUE(SaveMap(folder / "saved.map", level).ok());
  EXPECT_EQ(ReadFile(folder / "saved.map"), b.data());
}

TEST(MapFile, ReadThenAddGivesWhatLoadGives) {
  Bytes b = TwoSprites();
  GeneratorRecord(b.I32(1), 3.5f);
  GunRecord(GunRecord(b.I32(2), 1.5f, 1), 1.25f, 2);
  TempFolder folder;
  WriteFile(folder / "l.map", b.data());
  Level loaded, added;
  for (Level* level : {&loaded, &added}) {
    AddCatalogueEntry(level->sprites, "two.png", {});
  }
  ASSERT_TRUE(LoadMap(folder / "l.map", loaded).ok());
  MapContents contents;
  ASSERT_TRUE(ReadMapFile(folder / "l.map", contents).ok());
  AddMapContents(contents, added);
  EXPECT_EQ(added.Encode(), loaded.Encode());
  EXPECT_EQ(added.sprites.Items[0].CatalogueIndex, kNotInCatalogue);
  EXPECT_EQ(added.sprites.Items[1].CatalogueIndex, 0);
  EXPECT_EQ(added.guns.Items[0].Width, kStandardGunWidth);
}

TEST(MapFile, LoadingFindsEntriesAsTheCatalogueLookupDoes) {
  Level level;
  std::vector<std::string> names = {"", "a", "A", "planet.png", "12345678", "123456789"};
  for (int i = 0; i < 300; ++i) names.push_back("sprite" + std::to_string(i) + ".png");
  for (const std::string& name : names) AddCatalogueEntry(level.sprites, name, {});
  AddCatalogueEntry(level.sprites, "planet.png", {});  // a later duplicate wins
  const int32_t laterPlanet = level.sprites.CatalogueCount - 1;
  names.push_back("not in the catalogue");
  names.push_back("sprite0.pn");
  TempFolder folder;
  Level saved;
  for (const std::string& name : names) {
    TXObject s;
    s.FileName = name;
    AddSprite(saved.sprites, s);
  }
  ASSERT_TRUE(SaveMap(folder / "l.map", saved).ok());
  ASSERT_TRUE(LoadMap(folder / "l.map", level).ok());
  for (int32_t i = 0; i < level.sprites.Count; ++i) {
    const TXObject& s = level.sprites.Items[i];
    EXPECT_EQ(s.CatalogueIndex, FindCatalogueEntry(level.sprites, s.FileName.str()))
        << "'" << s.FileName << "'";
  }
  EXPECT_EQ(level.sprites.Items[3].CatalogueIndex, laterPlanet);
}

TEST(MapFile, VersionOneGunTakesTheStandardLookNotTheStoredOne) {
  Bytes b;
  b.I32(0).I32(0).I32(1);
  b.F32(1).F32(5.25f).F32(0).I32(1);  // X, Y, Z, Version 1
  b.F32(9).F32(9).I32(0).I32(0);      // stored Width, Height 9: replaced
  TempFolder folder;
  WriteFile(folder / "guns.map", b.data());
  Level level;
  ASSERT_TRUE(LoadMap(folder / "guns.map", level).ok());
  const TGun& gun = level.guns.Items[0];
  EXPECT_EQ(gun.Width, kStandardGunWidth);
  EXPECT_EQ(gun.Height, kStandardGunHeight);
}

TEST(MapFile, LoadingFilesEveryObjectAfresh) {
  Bytes b;
  SpriteRecord(b.I32(3), 0, 4.5f, "a", 123, 456);  // stored Row/Slot are ignored
  SpriteRecord(b, 0, 4.75f, "b", 0, 0);
  SpriteRecord(b, 0, std::numeric_limits<float>::infinity(), "c", 0, 0);  // beyond the level
  b.I32(0).I32(0);
  TempFolder folder;
  WriteFile(folder / "rows.map", b.data());
  Level level;
  ASSERT_TRUE(LoadMap(folder / "rows.map", level).ok());
  EXPECT_EQ(level.sprites.Items[0].Row, 4);
  EXPECT_EQ(level.sprites.Items[0].Slot, 0);
  EXPECT_EQ(level.sprites.Items[1].Slot, 1);
  EXPECT_EQ(level.sprites.Items[2].Row, 9999);
  EXPECT_TRUE(std::isinf(level.sprites.Items[2].Y));
}

TEST(MapFile, DamagedFileLoadsItsCompleteRecords) {
  TempFolder folder;
  WriteFile(folder / "cut.map", TwoSprites().Cut(1).data());
  Level level;
  const MapReport report = LoadMap(folder / "cut.map", level);
  EXPECT_EQ(report.status, MapStatus::Damaged);
  EXPECT_NE(report.message.find(folder / "cut.map"), std::string::npos);
  EXPECT_EQ(level.sprites.Count, 1);
  EXPECT_EQ(level.sprites.Items[0].FileName, "one.png");
}

// File > Load: a file that is no map leaves the level as it was; any map,
// even an empty or damaged one, replaces all of it.
struct ReplaceCase {
  const char* name;
  std::function<void(const TempFolder&)> write;  // writes folder / "l.map", or not
  MapStatus status;
  int32_t sprites, generators, guns;  // afterwards
};

class LoadReplacesTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(LoadReplacesTest, OnlyAMapReplacesTheLevel) {
  TempFolder folder;
  GetParam().write(folder);
  Level level;
  AddCatalogueEntry(level.sprites, "one.png", {});
  for (int i = 0; i < 3; ++i) AddSprite(level.sprites, TXObject{});
  AddGenerator(level.generators, TGenerator{});
  AddGun(level.guns, TGun{});
  const MapReport report = LoadMap(folder / "l.map", level);
  EXPECT_EQ(report.status, GetParam().status) << report.message;
  EXPECT_EQ(level.sprites.Count, GetParam().sprites);
  EXPECT_EQ(level.generators.Count, GetParam().generators);
  EXPECT_EQ(level.guns.Count, GetParam().guns);
  if (level.sprites.Count == 1) {  // the file's record, filed afresh
    EXPECT_EQ(level.sprites.Items[0].FileName, "one.png");
    EXPECT_EQ(level.sprites.Items[0].CatalogueIndex, 0);
    EXPECT_EQ(level.sprites.RowCounts[0], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadReplacesTest,
    testing::Values(
        ReplaceCase{"Missing", [](auto&) {}, MapStatus::CannotOpen, 3, 1, 1},
        ReplaceCase{"Text",
                    [](auto& f) { WriteFile(f / "l.map", Bytes().Text("not a level").data()); },
                    MapStatus::NotAMap, 3, 1, 1},
        ReplaceCase{"FirstRecordCut",
                    [](auto& f) { WriteFile(f / "l.map", TwoSprites().Cut(100).data()); },
                    MapStatus::NotAMap, 3, 1, 1},
        ReplaceCase{"Empty",
                    [](auto& f) { WriteFile(f / "l.map", Bytes().I32(0).I32(0).I32(0).data()); },
                    MapStatus::Ok, 0, 0, 0},
        ReplaceCase{"Damaged", [](auto& f) { WriteFile(f / "l.map", TwoSprites().Cut(1).data()); },
                    MapStatus::Damaged, 1, 0, 0},
        ReplaceCase{"GeneratorsOnly",
                    [](auto& f) {
                      Bytes b;
                      GeneratorRecord(GeneratorRecord(b.I32(0).I32(2), 1.5f), 2.5f).I32(0);
                      WriteFile(f / "l.map", b.data());
                    },
                    MapStatus::Ok, 0, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapFile, MissingFileCannotBeOpenedWithTheSystemsReason) {
  TempFolder folder;
  Level level;
  MapContents contents;
  for (const MapReport& report :
       {LoadMap(folder / "none.map", level), ReadMapFile(folder / "none.map", contents),
        ReadMapFile(folder.path(), contents)}) {
    EXPECT_EQ(report.status, MapStatus::CannotOpen);
    EXPECT_EQ(report.message.rfind("Не могу открыть файл «" + folder.path(), 0), 0u)
        << report.message;
  }
  EXPECT_EQ(level.sprites.Count, 0);
  EXPECT_NE(ReadMapFile(folder / "none.map", contents).message.find("No such file or directory"),
            std::string::npos);
}

// The editor opens files only: a pipe nobody writes to and an endless device are
// refused at once, not waited on or read until memory runs out.
TEST(MapFile, LoadRefusesWhatIsNoFile) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe.map").c_str(), 0600), 0);
  for (const std::string& path : {folder / "pipe.map", std::string("/dev/zero")}) {
    Level level;
    const MapReport report = LoadMap(path, level);
    EXPECT_EQ(report.status, MapStatus::CannotOpen) << path;
    EXPECT_EQ(report.message, "Не могу открыть файл «" + path + "»: это не обычный файл.");
  }
}

}  // namespace

namespace {

size_t RecordsRead(const MapContents& c) {
  return c.sprites.size() + c.generators.size() + c.guns.size();
}

// ---- bytes after the map ----

// What follows a sound map of two sprites and a gun: a few bytes are noted and
// the map read; more than the map and than kTrailingBytesNoted make it no map.
struct TrailingCase {
  const char* name;
  size_t trailing;
  MapStatus status;
};

class TrailingBytesTest : public testing::TestWithParam<TrailingCase> {
 protected:
  static Bytes Map() {
    Bytes b = TwoSprites();
    GunRecord(b.I32(0).I32(1), 1.5f);
    return b;
  }
  static std::vector<uint8_t> File() {
    std::vector<uint8_t> bytes = Map().data();
    bytes.resize(bytes.size() + GetParam().trailing, 0x5A);
    return bytes;
  }
  // The same answer whichever way the bytes come in.
  static void Expect(const MapReport& report, int64_t records) {
    const TrailingCase& c = GetParam();
    EXPECT_EQ(report.status, c.status) << report.message;
    if (c.status != MapStatus::Ok) {
      EXPECT_NE(report.message.find("не является картой: его разделы занимают " +
                                    std::to_string(Map().data().size()) + " байт"),
                std::string::npos)
          << report.message;
      return;
    }
    EXPECT_EQ(report.trailingBytes, c.trailing);
    EXPECT_EQ(report.note.empty(), c.trailing == 0) << report.note;
    EXPECT_EQ(records, 3);
  }
};

TEST_P(TrailingBytesTest, NotedOrRefusedFromMemoryFileAndPipe) {
  const std::vector<uint8_t> bytes = File();
  MapContents contents;
  const MapReport parsed = ParseMap(bytes, "f", contents);
  Expect(parsed, int64_t(RecordsRead(contents)));

  TempFolder folder;
  WriteFile(folder / "f.map", bytes);
  const MapReport read = ReadMapFile(folder / "f.map", contents);
  Expect(read, int64_t(RecordsRead(contents)));
  MapRecordCounts counts;
  const MapReport counted = CountMapFileRecords(folder / "f.map", counts, 7);
  Expect(counted, counts.Total());

  // A pipe is read no further than the limit: its writer then sees it closed.
  std::signal(SIGPIPE, SIG_IGN);
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  for (int reader = 0; reader < 2; ++reader) {
    std::thread writer([&] { WriteFile(folder / "pipe", bytes); });
    if (reader == 0) {
      const MapReport piped = ReadMapFile(folder / "pipe", contents);
      Expect(piped, int64_t(RecordsRead(contents)));
    } else {
      const MapReport piped = CountMapFileRecords(folder / "pipe", counts, 7);
      Expect(piped, counts.Total());
    }
    writer.join();
  }
}

INSTANTIATE_TEST_SUITE_P(
    After, TrailingBytesTest,
    testing::Values(TrailingCase{"None", 0, MapStatus::Ok}, TrailingCase{"AFew", 5, MapStatus::Ok},
                    TrailingCase{"AsManyAsNoted", kTrailingBytesNoted, MapStatus::Ok},
                    TrailingCase{"OneMore", kTrailingBytesNoted + 1, MapStatus::NotAMap}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrailingBytes, TheNoteNamesHowManyInItsOwnWords) {
  struct Case {
    size_t trailing;
    const char* words;
  };
  for (const Case& c : {Case{1, "ещё 1 байт:"}, Case{3, "ещё 3 байта:"}, Case{12, "ещё 12 байт:"},
                        Case{22, "ещё 22 байта:"}, Case{111, "ещё 111 байт:"}}) {
    std::vector<uint8_t> bytes(kEmptyMapBytes + c.trailing, 0);
    MapContents contents;
    const MapReport report = ParseMap(bytes, "f", contents);
    EXPECT_EQ(report.note, "В файле «f» за разделами карты " + std::string(c.words) +
                               " они не часть уровня и не прочитаны.");
  }
}

// What cannot be mapped is read as far as its map reaches: a pipe's map whole,
// an endless device no further than a read-ahead.
TEST(MappedFile, ReadsWhatCannotBeMappedOnlyAsFarAsItsMap) {
  TempFolder folder;
  ASSERT_EQ(::symlink("/dev/zero", (folder / "zero.map").c_str()), 0);
  MappedFile zeros;
  ASSERT_EQ(zeros.Open(folder / "zero.map"), 0);
  EXPECT_GE(zeros.span().size(), kEmptyMapBytes);
  EXPECT_LE(zeros.span().size(), FilePrefixReader::kChunkBytes + kTrailingBytesNoted);

  Bytes b = TwoSprites();
  GunRecord(b.I32(0).I32(1), 1.5f);
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  std::thread writer([&] { WriteFile(folder / "pipe", b.data()); });
  MappedFile piped;
  ASSERT_EQ(piped.Open(folder / "pipe"), 0);
  writer.join();
  EXPECT_TRUE(std::ranges::equal(piped.span(), b.data()));
}

// An endless device through a link, and a 2 GB file of zeros (sparse): three
// zero counts and far more after them. Every reader answers from the first
// bytes; neither is read into memory (the map tool's test measures that).
TEST(TrailingBytes, EndlessAndHugeInputsAreRefusedFromTheirFirstBytes) {
  TempFolder folder;
  ASSERT_EQ(::symlink("/dev/zero", (folder / "zero.map").c_str()), 0);
  WriteFile(folder / "huge.map", {});
  ASSERT_EQ(::truncate((folder / "huge.map").c_str(), off_t(2) << 30), 0);
  const std::string endless = "ещё больше " + std::to_string(kTrailingBytesNoted) + " байт.";
  const std::string huge = "ещё " + std::to_string((uint64_t(2) << 30) - 12) + " байт.";
  struct Case {
    std::string path, ending;
  };
  for (const Case& c : {Case{folder / "zero.map", endless}, Case{folder / "huge.map", huge}}) {
    SCOPED_TRACE(c.path);
    MapContents contents;
    const MapReport read = ReadMapFile(c.path, contents);
    EXPECT_EQ(read.status, MapStatus::NotAMap);
    EXPECT_TRUE(read.message.ends_with(c.ending)) << read.message;
    MapRecordCounts counts;
    const MapReport counted = CountMapFileRecords(c.path, counts);
    EXPECT_EQ(counted.status, MapStatus::NotAMap);
    EXPECT_EQ(counted.message, read.message);
  }
  Level level;
  AddGun(level.guns, TGun{});
  const MapReport loaded = LoadMap(folder / "huge.map", level);
  EXPECT_EQ(loaded.status, MapStatus::NotAMap);
  EXPECT_EQ(level.guns.Count, 1);  // refused before anything was replaced
}

// Every prefix of a sound file: only the whole file is sound, and a longer
// prefix never yields fewer records.
TEST(DamagedMap, EveryTruncationStopsCleanly) {
  Bytes b = TwoSprites();
  GeneratorRecord(b.I32(1), 3.5f);
  GunRecord(b.I32(1), 1.5f);
  size_t previous = 0;
  for (size_t length = 0; length <= b.size(); ++length) {
    const std::span<const uint8_t> prefix(b.data().data(), length);
    MapContents contents;
    const MapReport report = ParseMap(prefix, "level.map", contents);
    EXPECT_EQ(report.ok(), length == b.size()) << length;
    EXPECT_GE(RecordsRead(contents), previous) << length;
    previous = RecordsRead(contents);
  }
  EXPECT_EQ(previous, 4u);
}

// Random bytes written over a sound file: the reader must stay inside the bytes
// (the sanitizer build checks) and never keep more than the file can hold.
TEST(DamagedMap, OverwrittenBytesNeverBreakTheReader) {
  Bytes b = TwoSprites();
  GeneratorRecord(b.I32(1), 3.5f);
  GunRecord(b.I32(1), 1.5f);
  uint32_t random = 2024;
  for (int round = 0; round < 5000; ++round) {
    std::vector<uint8_t> bytes = b.data();
    for (int k = 0; k < 3; ++k) {
      random = random * 1664525u + 1013904223u;
      bytes[(random >> 8) % bytes.size()] = static_cast<uint8_t>(random >> 24);
    }
    MapContents contents;
    ParseMap(bytes, "level.map", contents);
    ASSERT_LE(RecordsRead(contents) * kGunRecordBytes, bytes.size()) << round;
  }
}

}  // namespace
