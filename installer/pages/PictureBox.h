#pragma once
// The progress bar of the installer's windows: a picture box on which what is drawn
// stays, and the bar drawn on it with its per-cent figure.
#include <QImage>
#include <QString>
#include <QWidget>

namespace instavo {

// A picture box: what is drawn on it stays.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr);
    QImage& surface();
    const QString& shownText() const { return text; }
    void setShownText(const QString& t) { text = t; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage image;
    QString text;
};

// Draws `fraction` (0 to 1) as a bar with the per-cent figure; unless `exactEnds`,
// a running copy shows neither 0 nor 100.
void UpdateProgressBar(PictureBox* box, double fraction, bool exactEnds);

}  // namespace instavo
