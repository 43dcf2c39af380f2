// Project files in memory: the save stream grows its image and seeks only
// within it, the load stream reads its image and writes nothing, and load and
// save run the project reader and writer over them (with the scene server
// told of a new current scene after a load).
#include <gtest/gtest.h>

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

// The blocks a save writes into: a write and a patch across a block's end
// land where an image would hold them, and the image handed over holds
// exactly the bytes written.
TEST(ProjectSaveBlocks, WritesAcrossBlocksPatchBackAndHandOverExactlyTheBytes)
{
    constexpr int kBlock = CDataStreamProjectBlocks::kBlockSize;
    CDataStreamProjectBlocks s;
    EXPECT_FALSE(s.Seek(1)) << "past the (empty) stream";
    std::string expected(size_t(2 * kBlock + 10), '\0');
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = char('a' + i % 26);
    EXPECT_EQ(s.Write(expected.data(), kBlock - 3), kBlock - 3);
    EXPECT_EQ(s.Write(expected.data() + kBlock - 3, int(expected.size()) - (kBlock - 3)),
              int(expected.size()) - (kBlock - 3))
        << "across two block ends";
    EXPECT_EQ(s.GetSize(), int(expected.size()));
    // A size word patched over the first block's end, as a chunk's close does.
    EXPECT_TRUE(s.Skip(-(kBlock + 12)));
    EXPECT_EQ(s.Write("WXYZ", 4), 4);
    expected.replace(size_t(kBlock - 2), 4, "WXYZ");
    EXPECT_TRUE(s.Seek(int(expected.size())));
    EXPECT_FALSE(s.Skip(1));
    EXPECT_FALSE(s.Seek(-1));
    char c = 0;
    EXPECT_EQ(s.Read(&c, 1), 0) << "nothing is read";
    EXPECT_TRUE(s.IsOK());

    LVariData image;
    image.AppendBytes("old", 3);
    ASSERT_TRUE(s.MoveTo(image));
    EXPECT_EQ(ImageBytes(image), expected);
    EXPECT_EQ(s.GetSize(), 0) << "the blocks were handed over";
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
    EXPECT_FALSE(SaveProjectImage(other));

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
