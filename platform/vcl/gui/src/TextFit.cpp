// Measures each text as its widget draws it: the text is drawn, as the widget draws it, in
// the rect that the toolkit's style (or the library's own painting) lays it out in, and the
// pixels it covers are held against the room the widget gives it, the widgets stacked above
// it and the parents that clip it.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

#include "Internal.h"
#include "vcl/gui/Buttons.h"
#include "vcl/gui/ComCtrls.h"
#include "vcl/gui/TextFit.h"

namespace {

// A text as its widget lays it out: in which rect, with which flags, and where its pixels
// may go.
struct TLaidText {
    // Tells the texts of one control apart in the report, as in "item 0" or "panel 2".
    QString part;
    QString text;  // as drawn: accelerator marks removed
    QFont font;
    // The rect the text is aligned in. Measure also treats it as a limit for the pixels, together
    // with clip, unless the flags hold TextDontClip.
    QRect room;
    int flags;
    QRect clip;
};

// The toolkit's accelerator marks: "&x" draws x, "&&" draws "&".
QString WithoutMnemonics(const QString& text) { return vclqt::PlainCaption(vclqt::FromQ(text)); }

// The pixels that the text covers at least half, drawn as its widget draws it
// (QPainter::drawText in its room with its flags), in the widget's coordinates; all of them,
// also those that the drawing would clip.
QRect InkOf(const TLaidText& t) {
    // Glyphs can reach beyond their layout rect, and ink outside the image would go unseen. A 13
    // pixel font gets a margin of 26; a font sized in points has pixelSize -1, so the 8 applies
    // and the margin is 16.
    const int margin = 2 * std::max(t.font.pixelSize(), 8);
    const QRect layout = QFontMetrics(t.font).boundingRect(t.room, t.flags, t.text);
    const QRect area = layout.united(t.room).adjusted(-margin, -margin, margin, margin);
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Lets the text be drawn at its widget coordinates although the image starts at area's corner;
    // the return statement shifts the result back.
    painter.translate(-area.topLeft());
    painter.setFont(t.font);
    painter.setPen(Qt::black);
    painter.drawText(t.room, t.flags | Qt::TextDontClip, t.text);
    painter.end();
    // Starts as an inverted range, so the first dark pixel sets all four edges, and right stays -1
    // when there is none.
    int left = area.width(), top = area.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Black on white, a grey of 127 or less means about half covered. The fainter fringe
            // of smoothed glyphs doesn't count, so it can't cause a report by itself.
            if (qGray(line[x]) > 127) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // A text of blanks leaves no ink; Measure takes the empty rect as nothing to check.
    if (right < 0) return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(area.topLeft());
}

// A widget above another hides what lies under it where it paints its whole rect.
bool Opaque(const QWidget* w) {
    if (w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent)) return true;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QPushButton*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// The control's name; a control without one (a radio group's button) by its parent's name.
AnsiString NameOf(const QWidget* w) {
    // A widget with no control behind it goes by its Qt class name. An unnamed button in
    // RadioGroup1 comes out as "RadioGroup1.TRadioButton".
    const TControl* control = vclqt::ControlOf(w);
    if (!control) return w->metaObject()->className();
    if (!control->GetName().IsEmpty() || !control->GetParent()) return control->GetName();
    return control->GetParent()->GetName() + "." + control->ClassName();
}

// Collects the overflows of one window. Check picks a method by widget type; that method rebuilds
// the widget's text layout as a TLaidText and hands it to Measure, which draws it and calls Report
// if it doesn't fit. Table cells and dropped-down lists go to Report directly, comparing the
// view's size hint with the width there is.
class TChecker {
public:
    explicit TChecker(QWidget* window) : window_(window), windowName_(NameOf(window)) {}

    void Check(QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w)) return CheckLabel(label);
        if (auto* box = qobject_cast<QCheckBox*>(w)) return CheckIndicator(box, QStyle::SE_CheckBoxContents);
        if (auto* radio = qobject_cast<QRadioButton*>(w)) return CheckIndicator(radio, QStyle::SE_RadioButtonContents);
        if (auto* button = qobject_cast<QPushButton*>(w)) return CheckPushButton(button);
        if (auto* tool = qobject_cast<QToolButton*>(w)) return CheckToolButton(tool);
        if (auto* group = qobject_cast<QGroupBox*>(w)) return CheckGroupTitle(group);
        if (auto* combo = qobject_cast<QComboBox*>(w)) return CheckCombo(combo);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The edit inside a combo box is left to CheckCombo, which measures it with the
            // current text and with each entry; checking it here too would report it twice.
            if (!qobject_cast<QComboBox*>(edit->parentWidget())) CheckLineEdit(edit, "text", edit->displayText());
            return;
        }
        if (auto* header = qobject_cast<QHeaderView*>(w)) return CheckHeader(header);
        if (auto* table = qobject_cast<QTableView*>(w)) return CheckCells(table);
        // Compares the widget as well, since StatusTexts lays the panels out for the size of the
        // bar's own widget.
        if (auto* bar = dynamic_cast<TStatusBar*>(vclqt::ControlOf(w)); bar && bar->Widget() == w)
            CheckStatusBar(bar, w);
    }

    std::vector<TTextOverflow> overflows;

private:
    void Measure(const QWidget* w, const TLaidText& t) {
        if (t.text.isEmpty()) return;
        const QRect ink = InkOf(t);
        if (ink.isEmpty()) return;
        // Drawn in a rect, a text that does not fit is clipped to it.
        const QRect visible = t.flags & Qt::TextDontClip ? t.clip : t.room & t.clip;
        // Edges are compared, not sizes, so misplaced text is caught too: ink in rows 0 to 9
        // against visible rows 2 to 20 is reported with needed 10 and room 19. Each text gives at
        // most one report, height before width.
        if (ink.top() < visible.top() || ink.bottom() > visible.bottom()) {
            Report(w, t, "height", ink.height(), visible.height());
            return;
        }
        if (ink.left() < visible.left() || ink.right() > visible.right()) {
            Report(w, t, "width", ink.width(), visible.width());
            return;
        }
        // Up to the window: nothing stacked above hides part of it and no parent clips it. A
        // text hidden whole by a control above it is not shown at all, as the form has it.
        QRect r = ink;
        // Climbs from the widget to the window; at each level r is moved into the parent's
        // coordinates, where siblings and the parent's own rect can be compared with it.
        for (const QWidget* child = w; child != window_ && child->parentWidget(); child = child->parentWidget()) {
            const QWidget* parent = child->parentWidget();
            r.translate(child->pos());
            const QObjectList& siblings = parent->children();
            // Qt paints children in list order, so only the siblings after this one lie above it.
            for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(child)) + 1; i < siblings.size(); ++i) {
                const auto* above = qobject_cast<const QWidget*>(siblings[i]);
                // Children that aren't widgets, separate windows, hidden widgets and those that
                // let the text show through can't cover it.
                if (!above || above->isWindow() || !above->isVisibleTo(window_) || !Opaque(above)) continue;
                if (above->geometry().contains(r)) return;
                if (above->geometry().intersects(r)) {
                    // The room ends where the covering widget begins: text from x 10 with width 80
                    // under a widget at x 60 has 50 left. A widget that starts at or before the
                    // text leaves 0.
                    const QRect free = QRect(r.topLeft(), QSize(std::max(0, above->x() - r.left()), r.height()));
                    Report(w, t, "width", r.width(), free.width(), NameOf(above));
                    return;
                }
            }
            if (!parent->rect().contains(r)) {
                // Counts from the text's left edge to the parent's right edge: in a parent 100
                // wide, text starting at 30 has a room of 70.
                Report(w, t, "width", r.width(), parent->width() - std::max(0, r.left()), NameOf(parent));
                return;
            }
        }
    }

    // An empty coveredBy means that the widget's own room was too small; otherwise it names the
    // sibling or parent that cuts the text off.
    void Report(const QWidget* w, const TLaidText& t, const char* side, int needed, int room,
                const AnsiString& coveredBy = "") {
        TTextOverflow o;
        o.control = windowName_ + "." + NameOf(w);
        o.part = vclqt::FromQ(t.part);
        o.text = vclqt::FromQ(t.text);
        o.side = side;
        o.needed = needed;
        o.room = room;
        o.coveredBy = coveredBy;
        overflows.push_back(o);
    }

    void CheckLabel(QLabel* label) {
        QRect room = label->contentsRect();
        const int margin = label->margin();
        room.adjust(margin, margin, -margin, -margin);
        // With word wrap the text breaks at the room's width, so a caption that is too long
        // usually shows up as a height overflow.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        Measure(label, {"caption", label->text(), label->font(), room, flags, label->rect()});
    }

    void CheckIndicator(QAbstractButton* button, QStyle::SubElement contents) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The style's contents rect leaves out the indicator, so the caption is held against the
        // space beside it.
        const QRect room = button->style()->subElementRect(contents, &option, button);
        // Turns left into right for a right-to-left layout, where the indicator changes sides.
        const int flags = int(QStyle::visualAlignment(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter));
        Measure(button, {"caption", WithoutMnemonics(button->text()), button->font(), room, flags, button->rect()});
    }

    void CheckPushButton(QPushButton* button) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect content = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QString text = WithoutMnemonics(button->text());
        auto* glyphButton = dynamic_cast<TBitBtn*>(vclqt::ControlOf(button));
        // Plain push buttons, and buttons that aren't the glyph button's own widget, have their
        // caption centred in the contents.
        if (!glyphButton || glyphButton->Widget() != button) {
            Measure(button, {"caption", text, button->font(), content, Qt::AlignCenter, content});
            return;
        }
        // A glyph button lays its caption out beside its glyph: what the glyph leaves of the
        // contents is the caption's.
        const vclqt::TGlyphAndCaption placed = vclqt::PlaceGlyphAndCaption(*glyphButton, content);
        QRect clip = content;
        if (!placed.glyph.isEmpty()) {
            switch (glyphButton->GetLayout()) {
                // right() is the last column the glyph covers, so a glyph ending at column 20
                // leaves the caption the columns from 21 on. The other sides work the same way,
                // and without a glyph the whole contents stay free.
                case blGlyphLeft: clip.setLeft(placed.glyph.right() + 1); break;
                case blGlyphRight: clip.setRight(placed.glyph.left() - 1); break;
                case blGlyphTop: clip.setTop(placed.glyph.bottom() + 1); break;
                case blGlyphBottom: clip.setBottom(placed.glyph.top() - 1); break;
            }
        }
        Measure(button, {"caption", text, button->font(), placed.caption, Qt::AlignLeft | Qt::AlignVCenter, clip});
    }

    void CheckToolButton(QToolButton* button) {
        // An icon-only button draws no caption, so its text can't overflow.
        if (button->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const QRect room = button->rect().adjusted(frame, 0, -frame, 0);
        Measure(button, {"caption", WithoutMnemonics(button->text()), button->font(), room,
                         Qt::AlignHCenter | Qt::AlignBottom, room});
    }

    void CheckGroupTitle(QGroupBox* group) {
        if (group->title().isEmpty()) return;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The title stays within the frame, as far from its right end as from its left.
        const QRect room(label.left(), 0, group->width() - 2 * std::max(0, label.left()), group->height());
        Measure(group, {"title", WithoutMnemonics(group->title()), group->font(),
                        QRect(room.left(), label.top(), room.width(), label.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        room});
    }

    void CheckCombo(QComboBox* combo) {
        // Each entry as the closed box shows it once chosen.
        if (QLineEdit* edit = combo->lineEdit()) {
            // In an editable combo box both the current text and the entries appear in the inner
            // edit, so they are measured by its layout. The text typed there need not be one of
            // the entries.
            CheckLineEdit(edit, "text", edit->displayText());
            for (int i = 0; i < combo->count(); ++i)
                CheckLineEdit(edit, "item " + QString::number(i), combo->itemText(i));
        } else {
            const QRect room = vclqt::ComboTextRect(combo);
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                // The font is asked for per entry, because it may depend on the text being shown.
                Measure(combo, {"item " + QString::number(i), text, vclqt::ComboTextFont(combo, text), room,
                                Qt::AlignLeft | Qt::AlignVCenter, room.adjusted(-1, 0, 1, 0)});
            }
        }
        // And in the dropped-down list (opened past the library, which would raise OnDropDown).
        if (combo->count() == 0) return;
        combo->QComboBox::showPopup();
        QAbstractItemView* view = combo->view();
        // Read while the list is open, since the popup gets its size when it is shown. The
        // matching hidePopup below must be reached, or the list stays open.
        const int room = view->viewport()->width();
        for (int i = 0; i < combo->count(); ++i) {
            const int needed = view->sizeHintForIndex(combo->model()->index(i, combo->modelColumn())).width();
            // A needed width equal to the room still fits. The rects passed on are empty because
            // Report reads only the part and the text.
            if (needed > room)
                Report(combo, {"list entry " + QString::number(i), combo->itemText(i), combo->font(), {}, 0, {}},
                       "width", needed, room);
        }
        combo->QComboBox::hidePopup();
    }

    void CheckLineEdit(QLineEdit* edit, const QString& part, const QString& text) {
        // In the other echo modes the edit doesn't show its text as it is, so measuring it would
        // say nothing about the screen.
        if (edit->echoMode() != QLineEdit::Normal) return;
        QStyleOptionFrame panel;
        panel.initFrom(edit);
        panel.rect = edit->rect();
        // The frame width takes part in the contents rect, so an edit without a frame has to pass
        // 0 to get its full width.
        panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
        panel.midLineWidth = 0;
        panel.state |= QStyle::State_Sunken;
        if (edit->isReadOnly()) panel.state |= QStyle::State_ReadOnly;
        panel.features = QStyleOptionFrame::None;
        const QRect contents = edit->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &panel, edit)
                                   .marginsRemoved(edit->textMargins());
        // The edit keeps 2 pixels free on either side of its text.
        const QRect room = contents.adjusted(2, 0, -2, 0);
        const int flags =
            int(QStyle::visualAlignment(edit->layoutDirection(), edit->alignment() & Qt::AlignHorizontal_Mask)) |
            Qt::AlignVCenter;
        Measure(edit, {part, text, edit->font(), room, flags,
                       QRect(room.left(), contents.top(), room.width(), contents.height())});
    }

    void CheckHeader(QHeaderView* header) {
        QAbstractItemModel* model = header->model();
        if (!model) return;
        QFont font = header->font();
        // Bold is usually wider, so each title is measured as it looks when its section is
        // highlighted, not just the one highlighted now.
        if (header->highlightSections()) font.setBold(true);  // the title of the current cell's column
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section)) continue;
            QStyleOptionHeader option;
            option.initFrom(header);
            option.section = section;
            option.orientation = header->orientation();
            // A section without header data gives an empty text, which Measure skips.
            option.text = model->headerData(section, header->orientation()).toString();
            option.textAlignment = header->defaultAlignment();
            const int position = header->sectionViewportPosition(section);
            // Sections run along x in a horizontal header and along y in a vertical one; the other
            // dimension is the header's own.
            option.rect = header->orientation() == Qt::Horizontal
                              ? QRect(position, 0, header->sectionSize(section), header->height())
                              : QRect(0, position, header->width(), header->sectionSize(section));
            const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            Measure(header, {"column " + QString::number(section), option.text, font, label,
                             int(option.textAlignment) | Qt::AlignVCenter, option.rect});
        }
    }

    void CheckCells(QTableView* table) {
        QAbstractItemModel* model = table->model();
        if (!model) return;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                const QString text = index.data().toString();
                // A cell with its own widget is left out here; that widget is a descendant of the
                // window and is visited by itself. A hidden column has width 0, so each text in it
                // would be reported.
                if (text.isEmpty() || table->indexWidget(index) || table->isColumnHidden(column)) continue;
                // The size hint includes the margins the cell's delegate adds, so the text needs
                // less than this by itself.
                const int needed = table->sizeHintForIndex(index).width();
                const int room = table->columnWidth(column);
                if (needed > room) {
                    Report(table,
                           {"row " + QString::number(row) + " column " + QString::number(column),
                            text,
                            table->font(),
                            {},
                            0,
                            {}},
                           "width", needed, room);
                }
            }
        }
    }

    void CheckStatusBar(TStatusBar* bar, QWidget* w) {
        // Uses the layout function that painting uses. Its fonts are already fitted to the panels,
        // so a width report means that even the fitted font is too wide.
        const std::vector<vclqt::TStatusText> texts = vclqt::StatusTexts(*bar, w->size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QString part = bar->GetSimplePanel() ? QString("simple text") : "panel " + QString::number(i);
            Measure(w, {part, texts[i].text, texts[i].font, texts[i].textRect, texts[i].flags, texts[i].clip});
        }
    }

    QWidget* window_;
    AnsiString windowName_;
};

}  // namespace

// Returns an empty list for a null root or one without a widget, the same result as when all texts
// fit.
std::vector<TTextOverflow> TextsThatDoNotFit(TWinControl* root) {
    QWidget* window = root ? root->Widget() : nullptr;
    if (!window) return {};
    TChecker checker(window);
    // The list is taken before the checks begin, so widgets that a combo box creates when its list
    // opens aren't visited.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren leaves out the widget it starts from, and the root can carry text of its own.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Popups, other windows and hidden controls show nothing here.
        if (w != window && (w->window() != window || !w->isVisibleTo(window))) continue;
        checker.Check(w);
    }
    return checker.overflows;
}
