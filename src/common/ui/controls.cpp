#include "common/ui/controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <functional>

namespace ui {

namespace {

// Watches a widget's size and text and sets its tooltip to the whole text when it is cut.
class CutTextTooltip final : public QObject {
public:
    CutTextTooltip(QWidget* widget, std::function<QString()> text, std::function<int()> room)
        : QObject(widget), widget_(widget), text_(std::move(text)), room_(std::move(room))
    {
        widget->installEventFilter(this);
    }

    void update()
    {
        // A tooltip that someone else set (a value cell's freshness) is theirs.
        if (!widget_->toolTip().isEmpty() && widget_->toolTip() != set_)
            return;
        const QString text = text_();
        const bool cut = widget_->fontMetrics().horizontalAdvance(text) > room_();
        set_ = cut ? text : QString();
        if (widget_->toolTip() != set_)
            widget_->setToolTip(set_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
                                   event->type() == QEvent::Show || event->type() == QEvent::Paint))
            update();
        return false;
    }

private:
    QWidget* widget_;
    std::function<QString()> text_;
    std::function<int()> room_;
    QString set_; // the tooltip this watcher set last
};

} // namespace

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int width)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(x, y);
    if (width > 0)
        label->resize(width, kLabelHeight);
    else
        label->adjustSize();
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, int x, int y, int width, bool readOnly,
                    bool rightAligned)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(x, y, width, kEditHeight);
    edit->setReadOnly(readOnly);
    if (rightAligned)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (readOnly)
        showCutTextAsTooltip(edit);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QFrame* makePanel(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    return panel;
}

QTableView* makeGrid(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setGeometry(geometry);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setDefaultSectionSize(100);
    grid->horizontalHeader()->setSectionsMovable(true);
    // Fitting a column to its content measures the rows in view only, not the first thousand.
    grid->horizontalHeader()->setResizeContentsPrecision(0);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->verticalHeader()->hide();
    grid->setAlternatingRowColors(true);
    // Tab moves on to the window's next control; the arrow keys move between the cells.
    grid->setTabKeyNavigation(false);
    return grid;
}

void fitGridColumns(QTableView* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    const int columns = header->count();
    for (int column = 0; column < columns; ++column) {
        header->resizeSection(column, 100);
        // sizeHintForColumn looks at the rows in view only.
        const int wanted = std::max(static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column),
                                    header->sectionSizeHint(column));
        if (wanted > 100)
            header->resizeSection(column, wanted);
    }
}

void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void setBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

QString rowCaption(const char* text, int row, bool dropBlankInRow5)
{
    const bool dropBlank = row == 10 || (dropBlankInRow5 && row == 5);
    return QLatin1String(text) + QLatin1Char(' ') + QString::number(row) +
           (dropBlank ? QStringLiteral(":") : QStringLiteral(" :"));
}

void showCutTextAsTooltip(QLineEdit* edit)
{
    auto* watcher = new CutTextTooltip(
        edit, [edit] { return edit->text(); },
        [edit] {
            // The edit's text area: the frame and the text margins take their share.
            const QMargins margins = edit->textMargins();
            return edit->width() - margins.left() - margins.right() - 8;
        });
    QObject::connect(edit, &QLineEdit::textChanged, watcher, [watcher] { watcher->update(); });
    watcher->update();
}

void showCutTextAsTooltip(QLabel* label)
{
    auto* watcher = new CutTextTooltip(
        label, [label] { return label->text(); },
        [label] { return label->contentsRect().width() - std::max(0, label->indent()); });
    // QLabel has no text signal; a new text repaints the label, and the watcher looks at every paint.
    watcher->update();
}

void labelField(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    field->setAccessibleName(accessibleCaption(label->text()));
}

QString accessibleCaption(const QString& caption)
{
    QString text = caption.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

void showStatusText(QLabel* label, const QString& text, const QString& emptyName)
{
    label->setText(text);
    const QString name = text.isEmpty() ? emptyName : text;
    if (label->accessibleName() == name)
        return;
    label->setAccessibleName(name);
    // The name change is announced, so that screen readers read the new status.
    QAccessibleEvent changed(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

bool takesTabFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() &&
           widget->isVisibleTo(widget->window());
}

namespace {

// The controls inside area that the Tab key reaches, with their tops and lefts in area.
struct Placed {
    QWidget* widget;
    QPoint at;
};

std::vector<Placed> tabControls(QWidget* area)
{
    std::vector<Placed> controls;
    const QList<QWidget*> children = area->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if ((child->focusPolicy() & Qt::TabFocus) == 0 || child->focusProxy())
            continue;
        // Parts of a compound control (a combo box's edit, a grid's viewport) go with it.
        bool part = false;
        for (QWidget* up = child->parentWidget(); up && up != area; up = up->parentWidget()) {
            if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractItemView*>(up) ||
                qobject_cast<QAbstractSlider*>(up)) {
                part = true;
                break;
            }
        }
        if (!part)
            controls.push_back({child, child->mapTo(area, QPoint(0, 0))});
    }
    return controls;
}

} // namespace

void orderTabsByLayout(QWidget* area)
{
    std::vector<Placed> controls = tabControls(area);
    constexpr int kSameRow = 8; // pixels between the tops of controls in one row
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Placed& a, const Placed& b) { return a.at.y() < b.at.y(); });
    // Rows: a control whose top lies within kSameRow of the row's first control joins it.
    for (std::size_t start = 0; start < controls.size();) {
        std::size_t end = start + 1;
        while (end < controls.size() && controls[end].at.y() - controls[start].at.y() <= kSameRow)
            ++end;
        std::stable_sort(controls.begin() + std::ptrdiff_t(start), controls.begin() + std::ptrdiff_t(end),
                         [](const Placed& a, const Placed& b) { return a.at.x() < b.at.x(); });
        start = end;
    }
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1].widget, controls[i].widget);
}

QWidget* firstField(QWidget* area)
{
    QWidget* firstControl = nullptr;
    // The tab order from area on, once round.
    for (QWidget* widget = area->nextInFocusChain(); widget && widget != area;
         widget = widget->nextInFocusChain()) {
        if (!area->isAncestorOf(widget) || !takesTabFocus(widget))
            continue;
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
            qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSlider*>(widget))
            return widget;
        if (!firstControl)
            firstControl = widget;
    }
    return firstControl;
}

} // namespace ui
