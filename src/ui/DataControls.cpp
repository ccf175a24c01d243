// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DataControls.h"

#include <QFontMetrics>

#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>

#include "platform/Table.h"

namespace {

// Keeps a data source quiet while the grid walks its table.
class Quiet {
public:
    // Saves the state before switching the source off, so that the destructor restores what it
    // found: a source that was already disabled stays disabled.
    explicit Quiet(platform::DataSource& source) : source_(source), was_(source.Enabled()) {
        source_.SetEnabled(false);
    }
    ~Quiet() { source_.SetEnabled(was_); }

private:
    platform::DataSource& source_;
    bool was_;
};

// Puts the cursor on record `row` of the view without reports.
void Seek(platform::Table& table, int row) {
    // Steps from the first record, so the cost grows with `row`. A row past the end stops at Eof,
    // and row 0 stays on the first record.
    table.First();
    for (int i = 0; i < row && !table.Eof(); ++i)
        table.Next();
}

}  // namespace

QSize EntryPreviewSize(QSize minimum, int widestText) {
    const QFontMetrics metrics{QFont()};  // the font the previews are painted in
    constexpr int kTextLeft = 16;         // where the description starts, after the symbol
    // With a widest text of 200 pixels the width becomes 16 + 200 + 4 = 220, unless `minimum` is
    // wider. Width and height are enlarged independently.
    return minimum.expandedTo(QSize(kTextLeft + widestText + 4, metrics.height() + 2));
}

TPaintBox::TPaintBox(QWidget* parent, int width, int height) : QWidget(parent) { setFixedSize(width, height); }

void TPaintBox::paintEvent(QPaintEvent*) {
    // Painting goes to an image first, so OnPaint can work on pixels directly and the finished
    // picture reaches the widget in one step.
    QImage canvas(size(), QImage::Format_RGB32);
    canvas.fill(palette().color(QPalette::Window));
    if (OnPaint)
        OnPaint(canvas);
    QPainter(this).drawImage(0, 0, canvas);
}

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(1);
    // Rounds up, and items fill a column downwards before the next begins. Seven items in two
    // columns give (7 + 2 - 1) / 2 = 4 per column, so item 5 lands in row 1 of column 1.
    const int perColumn = (static_cast<int>(items.size()) + columns - 1) / std::max(columns, 1);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The item index doubles as the button id, which is why checkedId, button and idClicked
        // can be used as item indexes without conversion.
        buttons_->addButton(button, i);
        layout->addWidget(button, i % perColumn, i / perColumn);
    }
    connect(buttons_, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

int TRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

int TRadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

QAbstractButton* TRadioGroup::Button(int index) const { return buttons_->button(index); }

void TRadioGroup::SetItemIndex(int index) {
    // An index such as -1 has no button, which leads to the branch that unchecks them all.
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons())
        button->setChecked(false);
    buttons_->setExclusive(true);
}

TDBGrid::TDBGrid(platform::Table& table, platform::DataSource& source, std::string field, std::string keyField,
                 const QString& title, QWidget* parent)
    : TDBGrid(table, source, {TDBColumn{std::move(field), title}}, std::move(keyField), parent) {
    horizontalHeader()->setStretchLastSection(true);
}

TDBGrid::TDBGrid(platform::Table& table, platform::DataSource& source, std::vector<TDBColumn> columns,
                 std::string keyField, QWidget* parent)
    : QTableWidget(0, static_cast<int>(columns.size()), parent), table_(table), source_(source),
      columns_(std::move(columns)), keyField_(std::move(keyField)) {
    QStringList titles;
    for (const TDBColumn& column : columns_)
        titles << column.title;
    setHorizontalHeaderLabels(titles);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Only a pick that changes the row moves the table's cursor. Moving between columns of one
    // row, losing the current cell, and changes the grid makes itself under syncing_ are ignored.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!syncing_ && row >= 0 && row != previous)
            MoveCursorTo(row);
    });
}

// Works in two phases: it copies the keys and texts of the view while the data source is quiet,
// then rebuilds the widget rows from the copies. An inactive table gives an empty grid.
void TDBGrid::Reload() {
    std::vector<long long> keys;
    std::vector<QStringList> rows;
    int row = 0;
    {
        Quiet quiet(source_);
        const bool any = table_.Active() && table_.RecordCount() > 0;
        const long long current = any ? table_.AsInteger(keyField_) : 0;
        if (table_.Active()) {
            for (table_.First(); !table_.Eof(); table_.Next()) {
                // The count of keys so far is the index of this record: when the third record
                // matches, two keys are stored and row becomes 2. If none matches, row stays 0 and
                // the cursor ends on the first record.
                if (table_.AsInteger(keyField_) == current)
                    row = static_cast<int>(keys.size());
                keys.push_back(table_.AsInteger(keyField_));
                rows.push_back(RowTexts());
            }
            // The walk left the table at Eof. Going back while still inside the quiet scope keeps
            // the whole reload unreported.
            Seek(table_, row);
        }
    }
    keys_ = std::move(keys);
    // Rebuilding the rows can change the current cell, which would otherwise move the table's
    // cursor.
    syncing_ = true;
    setUpdatesEnabled(false);
    setRowCount(0);
    setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        for (int c = 0; c < columnCount(); ++c)
            setItem(i, c, new QTableWidgetItem(rows[static_cast<std::size_t>(i)][c]));
    setUpdatesEnabled(true);
    syncing_ = false;
    SyncToCursor();
}

QStringList TDBGrid::RowTexts() const {
    QStringList texts;
    for (const TDBColumn& column : columns_) {
        if (column.boolean)
            texts << QString::fromLatin1(table_.AsBoolean(column.field) ? "True" : "False");
        else
            texts << QString::fromStdString(table_.AsString(column.field));
    }
    return texts;
}

// Searches the keys copied by the last Reload, so a record added since then gives -1 until the
// grid is reloaded.
int TDBGrid::RowOfCursor() const {
    if (!table_.Active() || table_.RecordCount() == 0)
        return -1;
    const auto at = std::find(keys_.begin(), keys_.end(), table_.AsInteger(keyField_));
    return at == keys_.end() ? -1 : static_cast<int>(at - keys_.begin());
}

void TDBGrid::SyncToCursor() {
    const int row = RowOfCursor();
    // Guards against a loop: setting the current cell emits the signal that would call
    // MoveCursorTo.
    syncing_ = true;
    if (row < 0) {
        clearSelection();
        setCurrentCell(-1, -1);
    } else {
        setCurrentCell(row, 0);
        scrollToItem(item(row, 0));
    }
    syncing_ = false;
}

// Reaches the row with a single report, by walking quietly to the record before it and taking the
// last step aloud. For row 5, Seek stops at record 4 and the final Next arrives at 5. Row 0 has no
// record before it and uses First instead.
void TDBGrid::MoveCursorTo(int row) {
    if (!table_.Active() || row < 0 || row >= table_.RecordCount())
        return;
    if (row == 0) {
        table_.First();  // reports only when the cursor moves
        return;
    }
    {
        Quiet quiet(source_);
        Seek(table_, row - 1);
    }
    table_.Next();
}
