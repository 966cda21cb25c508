#include "window/qt/ProgressBox.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <string_view>
#include <utility>

namespace velmarok {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ProgressBox::ProgressBox(QWidget* parent, LocaleMarks marks)
    : parent_(parent), marks_(std::move(marks)) {}

ProgressBox::~ProgressBox() = default;

void ProgressBox::build() {
    box_ = std::make_unique<QDialog>(parent_, Qt::Dialog | Qt::CustomizeWindowHint |
                                                  Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                  Qt::WindowCloseButtonHint |
                                                  Qt::MSWindowsFixedSizeDialogHint);
    box_->setObjectName(QLatin1String(PROGRESS_BOX_NAME));
    box_->setWindowTitle(fromUtf8(form1::PROGRESS_TITLE));
    box_->setWindowModality(Qt::ApplicationModal);
    filter_ = std::make_unique<TypedAheadFilter>(*box_);

    auto* line = new QLabel(fromUtf8(form1::PROGRESS_LINE), box_.get());
    line->setTextFormat(Qt::PlainText);
    bar_ = new QProgressBar(box_.get());
    bar_->setTextVisible(false);
    bytes_ = new QLabel(box_.get());
    bytes_->setTextFormat(Qt::PlainText);
    auto* stopButton = new QPushButton(fromUtf8(form1::STOP_CAPTION), box_.get());
    // Only a click, Space and Escape stop: a Return held from the press
    // would otherwise stop the reading the moment the box came up.
    stopButton->setAutoDefault(false);
    stopButton->setDefault(false);
    stopButton->setFocus();
    line->setAccessibleName(line->text());
    bar_->setAccessibleName(line->text());

    // Escape and the close button reject the box too.
    QObject::connect(stopButton, &QPushButton::clicked, box_.get(), &QDialog::reject);
    QObject::connect(box_.get(), &QDialog::rejected, box_.get(), [this] { stop(); });

    auto* layout = new QVBoxLayout(box_.get());
    layout->addWidget(line);
    layout->addWidget(bar_);
    layout->addWidget(bytes_);
    layout->addWidget(stopButton, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressBox::showBox(const ReadingState& state) {
    if (!box_) {
        build();
    }
    if (const std::optional<int> steps = form1::progressBarSteps(state.bytesRead, state.fileSize)) {
        bar_->setRange(0, form1::PROGRESS_BAR_STEPS);
        bar_->setValue(*steps);
    } else {
        // A busy bar.
        bar_->setRange(0, 0);
    }
    bytes_->setText(fromUtf8(form1::bytesReadText(state.bytesRead, state.fileSize, marks_)));
    if (!box_->isVisible()) {
        box_->show();
    }
}

void ProgressBox::hideBox() {
    if (box_) {
        box_->hide();
    }
}

void ProgressBox::handleEvents() {
    QApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace velmarok
