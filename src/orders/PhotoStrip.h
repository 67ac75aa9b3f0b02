#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QToolButton;

namespace orders {

// The "Fotos" tab: twenty 90×90 slots in two rows of ten, each with its "X". A double-click on a
// slot asks to attach a photo there.
class PhotoStrip : public QWidget {
    Q_OBJECT
public:
    explicit PhotoStrip(QWidget* parent = nullptr);

    // The pictures of the slots (slot -> file); a slot without one, or whose file is no picture,
    // shows the placeholder.
    void showPhotos(const QMap<int, QString>& files);
    QLabel* image(int slot) const { return m_images.at(slot - 1); }
    QToolButton* removeButton(int slot) const { return m_remove.at(slot - 1); }
    bool hasPhoto(int slot) const;

Q_SIGNALS:
    void attachRequested(int slot);
    void removeRequested(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 20> m_images{};
    std::array<QToolButton*, 20> m_remove{};
};

} // namespace orders
