// Segment images of the level-meter bars: for each bar size and scale a pair
// of 16-bit (RGB565) images of one size, the off image drawn above the level
// and the on image from the bottom of the bar up to it.  Each is made of
// template rows, every row repeated a fixed number of times.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "console/graph/HMIGraphPort.h"

class CLevelMeterSegImg {
public:
    // A template row and how many times it repeats.
    struct Run {
        char row;  // 'A'..'G', '1'..'3' for R1..R3
        int count;
    };

    CLevelMeterSegImg(int width, int height);
    virtual ~CLevelMeterSegImg() = default;
    CLevelMeterSegImg(const CLevelMeterSegImg&) = delete;
    CLevelMeterSegImg& operator=(const CLevelMeterSegImg&) = delete;

    const CHMIBitmap* GetOffImage() const { return Image(mOff); }
    const CHMIBitmap* GetOnImage() const { return Image(mOn); }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // The RGB565 pixel of an image (tests, drawing checks).
    uint16_t Pixel(bool on, int x, int y) const;

    // The template row `row` in this image's width (7, 11 or 4 pixels).
    static void TemplateRow(char row, int width, uint16_t* out);

protected:
    // Fills the rows from the top with the runs.
    void FillRuns(bool on, std::initializer_list<Run> runs);

private:
    static const CHMIBitmap* Image(const std::vector<uint16_t>& words)
    {
        return reinterpret_cast<const CHMIBitmap*>(words.data());
    }
    void SetRow(std::vector<uint16_t>& image, int y, const uint16_t* pixels);

    int mWidth;
    int mHeight;
    std::vector<uint16_t> mOff;  // two header words, then the pixels (high byte first)
    std::vector<uint16_t> mOn;
};

class CLevelMeterSegImgVS : public CLevelMeterSegImg {
public:
    CLevelMeterSegImgVS();
};
class CLevelMeterSegImgGrVS : public CLevelMeterSegImg {
public:
    CLevelMeterSegImgGrVS();
};
class CLevelMeterSegImgGrVSS : public CLevelMeterSegImg {
public:
    CLevelMeterSegImgGrVSS();
};
class CLevelMeterSegImgVL : public CLevelMeterSegImg {
public:
    CLevelMeterSegImgVL();
};
class CLevelMeterSegImgVL_BBC : public CLevelMeterSegImg {
public:
    CLevelMeterSegImgVL_BBC();
};
class CLevelMeterSegImgVL_NORDIC : public CLevelMeterSegImgVL {
public:
    CLevelMeterSegImgVL_NORDIC();
};
class CLevelMeterSegImgVM : public CLevelMeterSegImg {
public:
    CLevelMeterSegImgVM();
};
class CLevelMeterSegImgGrVM : public CLevelMeterSegImg {
public:
    CLevelMeterSegImgGrVM();
};

// The global images (made on first use and kept for the run).
const CLevelMeterSegImg& LevelMeterSegImgVS();
const CLevelMeterSegImg& LevelMeterSegImgGrVS();
const CLevelMeterSegImg& LevelMeterSegImgGrVSS();
const CLevelMeterSegImg& LevelMeterSegImgVL();
const CLevelMeterSegImg& LevelMeterSegImgVL_BBC();
const CLevelMeterSegImg& LevelMeterSegImgVL_NORDIC();
const CLevelMeterSegImg& LevelMeterSegImgVM();
const CLevelMeterSegImg& LevelMeterSegImgGrVM();
