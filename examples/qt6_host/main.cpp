// A Qt 6 program's own window with a NuvControls form inside it: a menu bar and a line
// edit of Qt's, and below them the form of examples/hosted_form (a track bar driving a
// progress bar, a colour scheme button and a label). Qt runs the loop.
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

#include <nuvcontrols/backend/qt6/Qt6.h>
#include <nuvcontrols/backend/qt6/Qt6FormWidget.h>
#include <nuvcontrols/nuvcontrols.h>
#include "examples/hosted_form/HostedForm.h"

using namespace Nuv;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Application().Initialize(Qt6::CreateBackend());  // Qt's loop runs the library's too

  QMainWindow window;
  window.setWindowTitle("NuvControls in a Qt window");
  // File > Quit (Ctrl+Q), which works wherever the focus is but inside the form.
  QMenu* file = window.menuBar()->addMenu("&File");
  file->addAction("&Quit", QKeySequence::Quit, &window, &QMainWindow::close);
  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(4);
  auto* edit = new QLineEdit;
  edit->setPlaceholderText("A Qt line edit");
  column->addWidget(edit);
  // The form as a widget: it asks for the form's size and takes the room the layout gives.
  THostedForm form = CreateHostedForm();
  column->addWidget(new Qt6::TFormWidget(*form.Form), 1);
  window.setCentralWidget(central);

  window.show();
  const int status = app.exec();
  Application().Reset();  // frees the form; its widget goes with the window
  return status;
}
