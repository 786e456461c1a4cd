#pragma once
// One page of the reference-data window: the table it edits listed in its grid,
// its boxes, and its Save New, Modify, Delete and Return. The window only holds
// the pages: it lists a page when it comes to the front and closes on Return.
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QTableWidget;

namespace admin {

class ReferencePage : public QWidget {
    Q_OBJECT
public:
    explicit ReferencePage(QWidget* parent = nullptr);

    // Lists every row of the page's table.
    virtual void listAll() = 0;
    // The box the page's work starts in.
    virtual QLineEdit* entryBox() const = 0;

signals:
    // The page's "Return": the window closes.
    void returned();

protected:
    // Whether the signed-in user may import printer logos (an administrator only).
    static bool importsLogos();
    static void showError(const QString& text);
    // "File...": shows `pathBox` and puts the chosen logo file into it.
    void chooseLogoFile(QLineEdit* pathBox);
    // Delete: asks "Are you sure Delete <what> <key> ?" of the key in `column` of
    // the grid's selected row, then hands the key to `remove`. False when nothing
    // was deleted: no row selected, No (the entry box takes the focus), or the
    // database error `remove` threw, shown.
    bool deleteSelected(QTableWidget* grid, int column, const QString& what,
                        const std::function<void(const QString& key)>& remove);
    // "CLICKED" while a grid click fills the boxes, so that the search as you type
    // stays still.
    QString GridClickMarker;
};

}  // namespace admin
