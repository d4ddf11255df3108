// The main menus as the user opens them with the mouse: separators are lines without text,
// and every item's picture shows whole, at its own size.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Main.h"
#include "RealInput.h"
#include "RealProgram.h"

namespace {

// The box around the pixels that differ from the background colour.
QRect InkBox(const QImage& image, QRgb background, int tolerance) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int difference = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                                   std::abs(qBlue(p) - qBlue(background));
            if (difference > tolerance) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// An item's place on the screen, within the menu's frame (which its rectangle overlaps).
QImage Inside(const QImage& menu, const QRect& item) { return menu.copy(item.adjusted(2, 1, -2, -1)); }

// The menu's own colour: the item's top row, right of its texts.
QRgb Background(const QImage& item) { return item.pixel(item.width() * 3 / 4, 1); }

// The picture as its item holds it, at its own size.
QImage Picture(const QAction* action) {
    const QList<QSize> sizes = action->icon().availableSizes();
    return sizes.isEmpty() ? QImage() : action->icon().pixmap(sizes.front()).toImage();
}

// The box of the picture's pixels that are not transparent.
QRect OpaqueBox(const QImage& picture) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

class MainMenus : public RealProgramTest<testing::TestWithParam<int>> {
protected:
    void SetUp() override {
        app.SetIni("config.ini", "default", "LANGUAGE", std::to_string(GetParam()).c_str());
        RealProgramTest::SetUp();
    }

    // Opens the menu with a click on its title; the popup, or null.
    QMenu* OpenMenu(int title) {
        QMenuBar* bar = frmMain->Widget()->findChild<QMenuBar*>();
        if (!bar || title >= bar->actions().size()) return nullptr;
        const QRect place = bar->actionGeometry(bar->actions()[title]);
        RealClickAt(bar, place.center().x(), place.center().y());
        Pump(std::chrono::milliseconds(100));
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

TEST_P(MainMenus, SeparatorsAreLinesAndPicturesShowWhole) {
    int pictures = 0;
    int separators = 0;
    for (int title = 0; title < 5; ++title) {
        QMenu* menu = OpenMenu(title);
        ASSERT_NE(menu, nullptr) << "menu " << title << " did not open";
        ShotForReview(menu, "menu" + std::to_string(GetParam()) + "-" + std::to_string(title));
        const QImage shown = ScreenImage(menu);
        // Every caption starts at one place: where the ink of an item without a picture starts.
        int captionStart = shown.width();
        for (QAction* action : menu->actions()) {
            if (!action->isVisible() || action->isSeparator() || !action->icon().isNull()) continue;
            const QImage item = Inside(shown, menu->actionGeometry(action));
            const QRect ink = InkBox(item, Background(item), 24);
            if (ink.isValid()) captionStart = std::min(captionStart, ink.left());
        }
        for (QAction* action : menu->actions()) {
            if (!action->isVisible()) continue;
            const QImage item = Inside(shown, menu->actionGeometry(action));
            if (action->isSeparator()) {
                ++separators;
                // One line across (but for a small margin), nothing else: each row of the
                // item is of one colour.
                for (int y = 0; y < item.height(); ++y) {
                    const QImage row = item.copy(6, y, item.width() - 12, 1);
                    EXPECT_FALSE(InkBox(row, row.pixel(0, 0), 30).isValid())
                        << "text on the separator in menu " << title << ", row " << y;
                }
                continue;
            }
            const QImage picture = Picture(action);
            if (picture.isNull()) continue;
            ++pictures;
            const QRect opaque = OpaqueBox(picture);
            const QRect drawn = InkBox(item.copy(0, 0, captionStart - 1, item.height()), Background(item), 24);
            EXPECT_NEAR(drawn.width(), opaque.width(), 1) << action->text().toStdString();
            EXPECT_NEAR(drawn.height(), opaque.height(), 1) << action->text().toStdString();
        }
        RealKey("Escape");
    }
    EXPECT_EQ(pictures, 6);  // New, Open, Save, Exit, Read Data, Write Data
    EXPECT_GE(separators, 4);
}

INSTANTIATE_TEST_SUITE_P(Languages, MainMenus, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "English" : "Chinese");
                         });

}  // namespace
