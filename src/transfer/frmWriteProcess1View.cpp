#include "transfer/frmWriteProcess1View.h"

#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kelmora {

frmWriteProcess1View::frmWriteProcess1View(frmWriteProcess1& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model),
      label_(new QLabel(this)), bar_(new QProgressBar(this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Kelmora"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(frame);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    label_->setFont(font);
    label_->setAlignment(Qt::AlignCenter);
    bar_->setRange(0, frmWriteProcess1::kProgressMax);
    bar_->setTextVisible(false);
    inner->addWidget(label_);
    inner->addWidget(bar_);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    setMinimumWidth(320);

    connect(&model_, &frmWriteProcess1::changed, this, &frmWriteProcess1View::redraw);
    connect(&model_, &frmWriteProcess1::unloadRequested, this, [this] { done(QDialog::Accepted); });
    redraw();
}

void frmWriteProcess1View::redraw() {
    label_->setText(model_.label());
    bar_->setValue(model_.progress());
    // The compare hides the dialog before it shows its result.
    if (!model_.isVisible() && isVisible())
        QDialog::hide();
    label_->repaint();
}

void frmWriteProcess1View::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    // The job runs once the window has been drawn.
    QPointer<frmWriteProcess1View> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->model_.Form_Activate();
    });
}

void frmWriteProcess1View::closeEvent(QCloseEvent* event) {
    if (model_.isUnloaded())
        event->accept();
    else
        event->ignore(); // a running job cannot be walked away from
}

void frmWriteProcess1View::reject() {
    if (model_.isUnloaded())
        QDialog::reject();
}

namespace {

// The job dialog over the program's main window; lives as long as that window.
class JobDialogWindow final : public QObject, public JobDialogPresenter {
public:
    explicit JobDialogWindow(QWidget* parent) : QObject(parent), owner_(parent) {
        transferHooks().jobDialog = this;
        // The first dialog of a process pays for the toolkit's first look at it (its style and the
        // label's font): paid here, once the event loop runs, rather than by the first job. Drawn
        // into a picture, never shown; the model is no job's.
        QTimer::singleShot(0, this, [this] {
            if (frmWriteProcess1::instance())
                return;
            frmWriteProcess1 model;
            frmWriteProcess1View view(model, owner_);
            view.adjustSize();
            QPixmap picture(view.size());
            view.render(&picture);
        });
    }
    ~JobDialogWindow() override {
        if (transferHooks().jobDialog == this)
            transferHooks().jobDialog = nullptr;
    }
    void presentJobDialog(frmWriteProcess1& model) override {
        frmWriteProcess1View view(model, owner_);
        if (!model.isUnloaded())
            view.exec();
    }

private:
    QPointer<QWidget> owner_;
};

} // namespace

void InstallJobDialogView(QWidget* parent) {
    new JobDialogWindow(parent);
}

} // namespace kelmora
