#pragma once
// Control helpers for the windows: every control gets its name as objectName and its place of
// the design. Texts that do not fit their field are shown whole as a tooltip.

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace ui {

constexpr int kEditHeight = 23;
constexpr int kLabelHeight = 15;
const QColor kMaroon(128, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);

// A label at (x, y); width -1 sizes it to its caption.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int width = -1);
// A one-line edit of the design height. Read-only edits keep their text whole in a tooltip.
QLineEdit* makeEdit(QWidget* parent, const QString& name, int x, int y, int width, bool readOnly = false,
                    bool rightAligned = false);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
QFrame* makePanel(QWidget* parent, const QString& name, const QRect& geometry);
// A read-only data grid: whole rows selected, columns 100 pixels wide until fitted to a result.
QTableView* makeGrid(QWidget* parent, const QString& name, const QRect& geometry);
// After a grid's model changed: the design's 100-pixel columns first, then each column widened
// to its content (looking at the visible rows only, so that large results stay quick).
void fitGridColumns(QTableView* grid);

void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
void setBold(QWidget* widget);

// Row captions: "Name 1 :", with the blank before the colon dropped in the rows the design
// drops it ("Name 5:", "Name 10:", "P2S 10:").
QString rowCaption(const char* text, int row, bool dropBlankInRow5);

// Keeps the tooltip of a line edit or label equal to its whole text while that text does not
// fit, and empty while it does.
void showCutTextAsTooltip(QLineEdit* edit);
void showCutTextAsTooltip(QLabel* label);

// Makes label the caption of field: the label's buddy, and the field's accessible name is the
// caption without its closing colon ("P2S 3 :" names the field "P2S 3").
void labelField(QLabel* label, QWidget* field);
// The caption without the colon at its end and the blanks before it.
QString accessibleCaption(const QString& caption);

// A status text: the label shows it, and its accessible name is the text itself (emptyName
// while there is none), announced to screen readers with every change.
void showStatusText(QLabel* label, const QString& text, const QString& emptyName = QString());

// Sets the tab order of the controls inside area to follow the layout row by row: controls whose
// tops lie within a few pixels of each other form a row, read left to right.
void orderTabsByLayout(QWidget* area);
// True when the Tab key may give widget the focus: it takes tab focus, is enabled and shown.
bool takesTabFocus(const QWidget* widget);
// The first field (an edit, a grid, a list or a slider) in area's tab order that can take the
// focus now; else its first control that can; null when there is none.
QWidget* firstField(QWidget* area);

} // namespace ui
