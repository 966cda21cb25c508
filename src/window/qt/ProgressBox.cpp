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
    : parent_(parent), marks_(std::move(marks)), schedule_(form1::ReadingClock::now()) {}

ProgressBox::~ProgressBox() = default;

bool ProgressBox::goOn(const ReadingState& state) {
    const form1::ProgressStep step = schedule_.atReadBuffer(form1::ReadingClock::now());
    if (!step.showBox) {
        return true;
    }
    if (!step.handleEvents) {
        return !stopped_;
    }
    if (!box_) {
        build();
    }
    showState(state);
    if (!box_->isVisible()) {
        box_->show();
    }
    QApplication::processEvents(QEventLoop::AllEvents);
    return !stopped_;
}

void ProgressBox::build() {
    box_ = std::make_unique<QDialog>(parent_, Qt::Dialog | Qt::CustomizeWindowHint |
                                                  Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                  Qt::WindowCloseButtonHint |
                                                  Qt::MSWindowsFixedSizeDialogHint);
    box_->setObjectName(QLatin1String(PROGRESS_BOX_NAME));
    box_->setWindowTitle(fromUtf8(form1::PROGRESS_TITLE));
    box_->setWindowModality(Qt::ApplicationModal);

    auto* line = new QLabel(fromUtf8(form1::PROGRESS_LINE), box_.get());
    line->setTextFormat(Qt::PlainText);
    bar_ = new QProgressBar(box_.get());
    bar_->setTextVisible(false);
    bytes_ = new QLabel(box_.get());
    bytes_->setTextFormat(Qt::PlainText);
    auto* stop = new QPushButton(fromUtf8(form1::STOP_CAPTION), box_.get());
    // Only a click, Space and Escape stop: a Return held from the press
    // would otherwise stop the reading the moment the box came up.
    stop->setAutoDefault(false);
    stop->setDefault(false);
    stop->setFocus();
    line->setAccessibleName(line->text());
    bar_->setAccessibleName(line->text());

    // Escape and the close button reject the box too.
    QObject::connect(stop, &QPushButton::clicked, box_.get(), &QDialog::reject);
    QObject::connect(box_.get(), &QDialog::rejected, box_.get(), [this] { stopped_ = true; });

    auto* layout = new QVBoxLayout(box_.get());
    layout->addWidget(line);
    layout->addWidget(bar_);
    layout->addWidget(bytes_);
    layout->addWidget(stop, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ProgressBox::showState(const ReadingState& state) {
    if (const std::optional<int> steps = form1::progressBarSteps(state.bytesRead, state.fileSize)) {
        bar_->setRange(0, form1::PROGRESS_BAR_STEPS);
        bar_->setValue(*steps);
    } else {
        // A busy bar.
        bar_->setRange(0, 0);
    }
    bytes_->setText(fromUtf8(form1::bytesReadText(state.bytesRead, state.fileSize, marks_)));
}

void ProgressBox::ruleBoxOpens() {
    schedule_.ruleBoxOpened(form1::ReadingClock::now());
    if (box_) {
        box_->hide();
    }
}

void ProgressBox::ruleBoxCloses() {
    schedule_.ruleBoxClosed(form1::ReadingClock::now());
}

} // namespace velmarok
