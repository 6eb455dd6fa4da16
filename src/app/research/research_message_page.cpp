// The research editor's message page "Edit": the message ID, "Add to KVA", the movie, the four
// lines of text, and the topics that show the message when they complete.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "research/research_editor.h"
#include "turrets/editor_boxes.h"
#include "turrets/system_page_parts.h"

namespace tb::app {

namespace {

// A message line: 127 characters.
constexpr int kMessageLineLength = 127;

}  // namespace

// Builds the message page. Each control is registered with messageBindings_ as a pair of lambdas:
// the first writes the current message into the control, and the second compares it with the stock
// message.
QWidget* ResearchEditor::BuildMessagePage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* identity = MakeFrame(page, QString(), &grid);
  QLineEdit* id = MakeTextBox(identity, QStringLiteral("txtMsgID"), 63);
  // The ID box goes to the message lists; the colour lambda of this binding only calls
  // messages_->ColourIdAndName(), so the ID's colouring is left to those lists.
  messages_->AttachIdBox(id);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Message ID:")), 0, 0);
  grid->addWidget(id, 0, 1);
  grid->addWidget(MakeAddToKva(identity, messageBindings_, *messages_), 0, 2);
  messageBindings_.Add({[id](const ResearchMessageData& m) { id->setText(FromBytes(m.ID)); },
                        [this](const ResearchMessageData&, const ResearchMessageData&) {
                          messages_->ColourIdAndName();
                        }});

  cboMovie_ = new QComboBox(identity);
  cboMovie_->setObjectName(QStringLiteral("cboMovie"));
  cboMovie_->setEditable(true);
  // The movie is an editable chooser, so its line edit gets the same text rule as a message's
  // "Movie" field.
  SetTextRule(cboMovie_->lineEdit(), TextBoxRuleOf(ComponentKind::Message, "Movie"));
  grid->addWidget(MakeCaption(identity, QStringLiteral("Movie:")), 1, 0);
  grid->addWidget(cboMovie_, 1, 1);
  messageBindings_.Add(
      {[this](const ResearchMessageData& m) { cboMovie_->setEditText(FromBytes(m.Movie)); },
       [this](const ResearchMessageData& m, const ResearchMessageData& stock) {
         ColourAgainstStock(cboMovie_, m.Movie == stock.Movie);
         SetDefTag(cboMovie_, FromBytes(stock.Movie));
       }});
  // editTextChanged fires for any change of the edit text, typed or chosen. Nothing is stored
  // while Editable() gives no message. After each change the chooser is coloured again against the
  // stock movie.
  connect(cboMovie_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    ResearchMessageData* message = messageBindings_.Editable();
    if (!message) return;
    message->Movie = ToBytes(text);
    messageBindings_.Changed(1);
    ColourAgainstStock(cboMovie_, message->Movie == messageBindings_.HostOf().Stock().Movie);
  });

  grid->addWidget(MakeCaption(identity, QStringLiteral("Message Text:")), 2, 0);
  // One box per text slot. The slot index is captured by value, so each box's lambdas read and
  // write only their own Slots entry.
  for (int slot = 0; slot < kMessageSlots; ++slot) {
    QLineEdit* box =
        MakeTextBox(identity, QStringLiteral("txtLine%1").arg(slot + 1), kMessageLineLength);
    SetTextRule(box, TextBoxRuleOf(ComponentKind::Message, "Text", kMessageLineLength));
    txtLines_[static_cast<std::size_t>(slot)] = box;
    grid->addWidget(box, 2 + slot, 1, 1, 2);
    const auto index = static_cast<std::size_t>(slot);
    messageBindings_.Add(
        {[box, index](const ResearchMessageData& m) {
           box->setText(FromBytes(m.Slots[index].Text));
         },
         [box, index](const ResearchMessageData& m, const ResearchMessageData& stock) {
           ColourAgainstStock(box, m.Slots[index].Text == stock.Slots[index].Text);
           SetDefTag(box, FromBytes(stock.Slots[index].Text));
         }});
    // textEdited fires only for user edits, not for the binding's setText. Showing another message
    // therefore never marks the current one as changed.
    connect(box, &QLineEdit::textEdited, this, [this, box, index](const QString& text) {
      ResearchMessageData* message = messageBindings_.Editable();
      if (!message) return;
      message->Slots[index].Text = ToBytes(text);
      messageBindings_.Changed(1);
      ColourAgainstStock(
          box, message->Slots[index].Text == messageBindings_.HostOf().Stock().Slots[index].Text);
    });
  }
  // Enter in the first three lines goes on to the next, with the caret at its end.
  for (int slot = 0; slot + 1 < kMessageSlots; ++slot) {
    QLineEdit* next = txtLines_[static_cast<std::size_t>(slot + 1)];
    // The connection's context is the next box, so it is dropped with that box. end(false) moves
    // the caret to the end without selecting.
    connect(txtLines_[static_cast<std::size_t>(slot)], &QLineEdit::returnPressed, next, [next] {
      next->setFocus();
      next->end(false);
    });
  }
  grid->setColumnStretch(1, 1);
  layout->addWidget(identity);

  QGridLayout* refsGrid = nullptr;
  QGroupBox* refs =
      MakeFrame(page, QStringLiteral("Research Topics using this message type:"), &refsGrid);
  lstMsgRefs_ = new QTreeWidget(refs);
  lstMsgRefs_->setObjectName(QStringLiteral("lstMsgRefs"));
  lstMsgRefs_->setHeaderHidden(true);
  lstMsgRefs_->setRootIsDecorated(false);
  refsGrid->addWidget(lstMsgRefs_, 0, 0);
  // The stretch factor gives the topic list all the spare height of the page.
  layout->addWidget(refs, 1);
  NumberHelpIds(page, 601);
  return page;
}

}  // namespace tb::app
