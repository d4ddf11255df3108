/*
 * Isolates each test from the real time and sound, and turns a form into pixels through a
 * temporary PNG file. SetUp installs the time and beep hooks before it creates the form and clock;
 * TearDown deletes the form first, then puts the previous hooks back. Tick hands a message
 * straight to the clock, so no real timer is needed.
 */
#include "ClockFixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "vcl/gui/FormShot.h"

Shot::Shot(TCustomForm* form) : bitmap_(std::make_unique<TBitmap>()) {
    char pattern[] = "/tmp/qx-clock-XXXXXX.png";
    // The 4 is the length of ".png", which mkstemps keeps while it replaces the X's.
    const int fd = mkstemps(pattern, 4);
    EXPECT_GE(fd, 0);
    if (fd >= 0) close(fd);
    EXPECT_TRUE(SaveFormToPng(form, pattern));
    bitmap_->LoadFromFile(pattern);
    unlink(pattern);
}

Shot::~Shot() = default;

TColor Shot::At(int x, int y) const { return bitmap_->Canvas->GetPixel(x, y); }
int Shot::Width() const { return bitmap_->GetWidth(); }
int Shot::Height() const { return bitmap_->GetHeight(); }

bool IsTextRed(TColor c) {
    const int r = c & 0xFF;
    const int g = (c >> 8) & 0xFF;
    const int b = (c >> 16) & 0xFF;
    // (255, 128, 128) passes with a lead of 127; (255, 200, 200) fails with 55.
    return r >= 128 && r - g >= 64 && r - b >= 64;
}

void ClockFixture::SetUp() {
    previousNow_ = vcl::SetNowSource([this] {
        ++nowCalls;
        return now;
    });
    previousBeep_ = win32::BeepSeam().Register([this](UINT type) { beeps.push_back(type); });
    SetTime(10, 0, 0);
    form = new TForm(Application);
    form->ClientWidth = 200;
    form->ClientHeight = 140;
    clock = new TClock(form);
    clock->Parent = form;
}

void ClockFixture::TearDown() {
    delete form;  // and the clock it owns
    win32::BeepSeam().Register(std::move(previousBeep_));
    vcl::SetNowSource(std::move(previousNow_));
}

void ClockFixture::SetTime(unsigned hour, unsigned min, unsigned sec, unsigned msec) {
    now = 45000 + EncodeTime(hour, min, sec, msec);
}

void ClockFixture::Tick(unsigned id) {
    TMessage message;
    message.Msg = WM_TIMER;
    message.WParam = id;
    clock->Dispatch(message);
}
