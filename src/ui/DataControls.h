// SPDX-License-Identifier: GPL-3.0-or-later
// Small controls of the type pages: a paint box over an image, a radio group with an item
// index, and a one-column grid that browses a table and moves its cursor.
#pragma once

#include <QGroupBox>
#include <QImage>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;

namespace platform {
class DataSource;
class Table;
}  // namespace platform

// A fixed-size box whose content OnPaint draws into an image of the box's size, prefilled with
// the window colour. Without OnPaint it shows the window colour.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    TPaintBox(QWidget* parent, int width, int height);
    std::function<void(QImage&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The size of a box that shows an entry's 14-pixel symbol and its description in the
// application's font: at least `minimum`, tall enough for a line of text and wide enough for
// `widestText` after the symbol.
QSize EntryPreviewSize(QSize minimum, int widestText);

// A titled group of exclusive radio buttons in `columns` columns. Clicked is emitted only
// when the user picks an item, never by SetItemIndex.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent);
    // The checked item, -1 for none.
    int ItemIndex() const;
    // Checks item `index`; an index outside the items leaves none checked.
    void SetItemIndex(int index);
    int Count() const;
    // The button of item `index`, null outside the items.
    QAbstractButton* Button(int index) const;

signals:
    void Clicked(int index);

private:
    QButtonGroup* buttons_;
};

// One column of a TDBGrid: the field shown, its title, and whether it is shown as "True"/"False".
struct TDBColumn {
    std::string field;
    QString title;
    bool boolean = false;
};

// A read-only grid showing fields of a table's current view, one row per record. The
// grid's row follows the table's cursor (SyncToCursor); picking a row moves the cursor there,
// which the table reports to its data source once.
class TDBGrid : public QTableWidget {
    Q_OBJECT
public:
    // `keyField` tells records apart when the grid looks for the cursor's record.
    TDBGrid(platform::Table& table, platform::DataSource& source, std::string field, std::string keyField,
            const QString& title, QWidget* parent);
    TDBGrid(platform::Table& table, platform::DataSource& source, std::vector<TDBColumn> columns, std::string keyField,
            QWidget* parent);
    // Re-reads every record of the view, keeping the cursor on its record (no report).
    void Reload();
    // Selects the row of the cursor's record (none when the view is empty).
    void SyncToCursor();
    // Moves the table's cursor to record `row` of the view.
    void MoveCursorTo(int row);

private:
    int RowOfCursor() const;
    QStringList RowTexts() const;

    platform::Table& table_;
    platform::DataSource& source_;
    std::vector<TDBColumn> columns_;
    std::string keyField_;
    std::vector<long long> keys_;
    bool syncing_ = false;
};
