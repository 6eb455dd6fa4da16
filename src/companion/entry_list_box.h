#pragma once

// One of the window's option lists: the list, the edit boxes of its selected entry, "Add New"
// and "Remove". What the entries are is the window's business, given as functions.

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tb::companion {

struct EntryListBinding {
  std::function<int()> Count;
  std::function<QString(int)> Line;        // the list line of entry i
  std::function<QStringList(int)> Values;  // the edit boxes' texts for entry i
  // Box b of entry i now reads `text` (already filtered).
  std::function<void(int, int, const QString&)> Edit;
  // What box b keeps of a typed text (optional).
  std::function<QString(int, const QString&)> Filter;
  std::function<void()> Append;  // "Add New"'s entry at the end
  std::function<void(int)> Erase;
  QString NewLine;        // the list line of a new entry until it is edited
  bool MayEmpty = false;  // "Remove" may take the last entry
};

class EntryListBox : public QGroupBox {
  Q_OBJECT

 public:
  // `boxes` are the edit boxes of the selected entry, made by the caller (lengths, names);
  // they are laid out under the list.
  EntryListBox(const QString& title, const QString& name, std::vector<QLineEdit*> boxes,
               EntryListBinding binding, QWidget* parent = nullptr);

  QListWidget* List = nullptr;
  QPushButton* AddNew = nullptr;
  QPushButton* Remove = nullptr;
  std::vector<QLineEdit*> Boxes;

 private:
  void Selected(int row);
  void Edited(int box, const QString& text);
  void AddEntry();
  void RemoveEntry();

  EntryListBinding binding_;
};

}  // namespace tb::companion
