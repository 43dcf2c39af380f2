// Project files in memory: the save stream grows its image (a failed growth
// a short write) and seeks only within it, the load stream reads its image
// and writes nothing, and load and save run the project reader and writer
// over them (with the scene server told of a new current scene after a
// load).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <new>
#include <string>

#include "app/glue/ProjectImage.h"
#include "console/data/library/TargetScene.h"
#include "host/core/LVariData.h"
#include "console/project/DataProj.h"
#include "support/FakeProjectFile.h"

namespace {

std::string ImageBytes(const LVariData& d) { return std::string(reinterpret_cast<const char*>(d.GetData()), d.GetLength()); }

TEST(ProjectSaveStream, WritingExtendsTheImageAndSeekingStaysWithinIt)
{
    LVariData image;
    image.SetUnitSize(0x8000);
    CDataStreamProjectSave s(image);
    EXPECT_FALSE(s.Seek(1)) << "past the (empty) image";
    EXPECT_TRUE(s.Seek(0));
    EXPECT_EQ(s.Write("ABCDEF", 6), 6);
    EXPECT_EQ(image.GetLength(), 6u);
    EXPECT_TRUE(s.Seek(2));
    EXPECT_EQ(s.Write("xy", 2), 2);
    EXPECT_EQ(image.GetLength(), 6u) << "overwritten inside, not extended";
    EXPECT_TRUE(s.Skip(2));
    EXPECT_EQ(s.GetPosition(), 6);
    EXPECT_FALSE(s.Skip(1));
    EXPECT_FALSE(s.Seek(-1));
    EXPECT_TRUE(s.Seek(5));
    EXPECT_EQ(s.Write("123", 3), 3) << "across the end";
    EXPECT_EQ(ImageBytes(image), "ABxyE123");
    EXPECT_EQ(s.GetSize(), 8);
    EXPECT_TRUE(s.Skip(-8));
    char c = 0;
    EXPECT_EQ(s.Read(&c, 1), 0) << "nothing is read";
    EXPECT_TRUE(s.IsOK());
    EXPECT_EQ(s.Write(nullptr, 0), 0);
    EXPECT_TRUE(s.IsOK());
}

// A save into a mapped image, as the program's: chunks of many sizes, each
// closed by seeking back and patching its size word, carry the image past
// the block it started with and past the first huge page; the image holds
// exactly the bytes written, also once cut to its length.
TEST(ProjectSaveStream, AMappedImageGrowsWhileChunksArePatchedBack)
{
    LVariData image;
    image.InitMapped(0);
    CDataStreamProjectSave s(image);
    const size_t total = image.GetBufSize() + (size_t{5} << 19);
    std::string expected, body;
    for (int chunk = 0; expected.size() < total; ++chunk) {
        body.assign(size_t(1 + chunk * 7919 % 40000), char('a' + chunk % 26));
        const int at = s.GetPosition();
        ASSERT_EQ(s.Write("????", 4), 4);
        ASSERT_EQ(s.Write(body.data(), int(body.size())), int(body.size()));
        const uint32_t size = uint32_t(body.size());
        ASSERT_TRUE(s.Seek(at));
        ASSERT_EQ(s.Write(&size, 4), 4);
        ASSERT_TRUE(s.Seek(s.GetSize()));
        expected.append(reinterpret_cast<const char*>(&size), 4).append(body);
    }
    EXPECT_TRUE(s.IsOK());
    EXPECT_EQ(ImageBytes(image), expected);
    image.Fit();
    EXPECT_EQ(ImageBytes(image), expected);
}

// An image refused more memory (here: past the block it has) ends a write
// short, with nothing of it written, and the stream's code says so.
TEST(ProjectSaveStream, AnImageThatCannotGrowEndsTheWriteShort)
{
    struct CappedImage : LVariData {
        uint32_t cap = UINT32_MAX;
        uint32_t RoundSize(uint32_t n) const override
        {
            if (n > cap) throw std::bad_alloc();
            return LVariData::RoundSize(n);
        }
    } image;
    image.InitMapped(0);
    image.cap = image.GetBufSize();
    CDataStreamProjectSave s(image);
    const std::string fits(image.cap - 2, 'f');
    ASSERT_EQ(s.Write(fits.data(), int(fits.size())), int(fits.size()));
    EXPECT_EQ(s.Write("xyz", 3), 0);
    EXPECT_EQ(s.GetResult(), kStreamShortWrite);
    EXPECT_EQ(ImageBytes(image), fits);
}

TEST(ProjectLoadStream, ReadsItsImageOnly)
{
    const char bytes[] = "PROJECT!";
    CDataStreamProjectLoad s(bytes, 8);
    EXPECT_EQ(s.GetSize(), 8);
    EXPECT_TRUE(s.OpenRead());
    char out[9] = {};
    EXPECT_EQ(s.Read(out, 4), 4);
    EXPECT_STREQ(out, "PROJ");
    EXPECT_TRUE(s.Skip(-2));
    EXPECT_EQ(s.ReadByte(), 'O');
    EXPECT_FALSE(s.Seek(9));
    EXPECT_FALSE(s.Seek(-1));
    EXPECT_TRUE(s.Seek(6));
    EXPECT_EQ(s.Read(out, 4), 0) << "only 2 bytes left";
    EXPECT_EQ(s.GetResult(), -1);
    EXPECT_EQ(s.Write("x", 1), 0);
}

struct SceneChanges : CTargetSceneListener {
    int count = 0;
    void OnSceneEntryChanged(int) override { ++count; }
};

TEST(ProjectImage, SaveAndLoadRunTheWriterAndReaderOverTheImage)
{
    test::FakeProjectFile file;
    LVariData image;
    ASSERT_TRUE(SaveProjectImage(image));
    EXPECT_EQ(ImageBytes(image), file.image) << "the writer's seek back filled in the head";

    SceneChanges scenes;
    ASSERT_TRUE(LoadProjectImage(image));
    EXPECT_EQ(file.read, file.image);
    EXPECT_EQ(scenes.count, 1) << "the current scene changed";

    file.readResult = 13;
    EXPECT_FALSE(LoadProjectImage(image));
    EXPECT_EQ(scenes.count, 2) << "told after a failed load too";
    file.writeResult = -2;
    LVariData other;
    other.AppendBytes("old", 3);
    EXPECT_FALSE(SaveProjectImage(other));
    EXPECT_EQ(other.GetLength(), 0u) << "no file left behind by a failed save";

    LVariData empty;
    const int readsBefore = file.reads;
    EXPECT_FALSE(LoadProjectImage(empty));
    EXPECT_EQ(file.reads, readsBefore) << "an empty image is not read";
}

TEST(ProjectImage, AnImageThatIsNoProjectDoesNotLoad)
{
    LVariData image;
    image.AppendBytes("DLPJ", 4);
    EXPECT_FALSE(LoadProjectImage(image));
}

}  // namespace
