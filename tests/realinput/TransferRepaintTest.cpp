// The main window repainted before a transfer: a read answered Yes in the real confirmation
// box, against the stand-in radio at the line's real rate, and a picture of the screen taken
// from outside while the read runs; where the box stood the window shows what it showed
// before the box was opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <thread>

#include "AppSession.h"
#include "Main.h"
#include "RadioLink.h"
#include "RealInput.h"

namespace {

using namespace std::chrono_literals;

// The pixels of the area that differ clearly between the two pictures.
int Differing(const QImage& a, const QImage& b, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 40 || std::abs(qGreen(p) - qGreen(q)) > 40 ||
                std::abs(qBlue(p) - qBlue(q)) > 40) {
                ++count;
            }
        }
    }
    return count;
}

TEST(TransferRepaint, NoTraceOfTheConfirmationWhileTheReadRuns) {
    TAppSession app;
    TRadioLink radio(app.Dir(), app.XdgDir(), {}, {}, /*paced=*/true);
    app.Start();
    RealActivate(frmMain);
    const std::string before = (app.Dir() / "before.png").string();
    const std::string during = (app.Dir() / "during.png").string();
    ServerScreenshot(before);

    QRect box;
    TRealDialogs real;
    TRealSteps steps;
    steps.ActivateModal()
        .Do([&] { box = QApplication::activeModalWidget()->frameGeometry(); })
        .Key("Return");
    steps.Start();
    // Taken while the program's thread is busy with the read, past its first blocks.
    bool taken = false;
    std::thread camera([&] {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end) {
            int blocks = 0;
            for (const TRadioFrame& frame : radio.FramesIn()) blocks += frame.kind == "READ";
            if (blocks >= 20) {
                ServerScreenshot(during);
                taken = true;
                return;
            }
            std::this_thread::sleep_for(50ms);
        }
    });
    frmMain->tbReadPhoneClick(frmMain);
    camera.join();

    ASSERT_TRUE(steps.Done());
    ASSERT_TRUE(taken) << "the read did not get far enough";
    EXPECT_EQ(app.Status(0), "Reading Completed");
    const QImage a(QString::fromStdString(before));
    const QImage b(QString::fromStdString(during));
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    const QRect area = box & frmMain->Widget()->frameGeometry() & a.rect();
    ASSERT_FALSE(area.isEmpty());
    EXPECT_LT(Differing(a, b, area), area.width() * area.height() / 100)
        << "the closed box is still drawn (pictures in " << app.Dir() << ")";
}

}  // namespace
