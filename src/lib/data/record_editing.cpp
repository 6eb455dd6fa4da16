/*
 * Implements the list operations generically: each function hands a lambda to VisitKindRecords,
 * which passes it the kind's record array, and requires-checks under if constexpr skip fields a
 * record type lacks. Removal, duplication, the listing stamp and sub-kind clearing work on
 * elements 1 on, while SummarizeRecord and the field setters also accept element 0. Creating and
 * resetting a record read the Session's standard set and write its project set, visiting both
 * arrays through nested calls. Duplicated and new records get IDs with a numeric suffix, found by
 * FindRecord within the record's sub-kind.
 */
#include "data/record_editing.h"

#include <type_traits>

#include "core/numbers.h"
#include "core/session.h"
#include "data/component_kind.h"
#include "data/data_set.h"

namespace tb {

namespace {

// Fills a row from whatever fields the record type has: Type comes from Type, else from Size, else
// stays 0; Group and TurretType stay 0 unless the type has Player and TurretType.
template <class Record>
RecordSummary Summarize(const Record& record) {
  RecordSummary summary;
  summary.ID = record.ID;
  // Kinds without a name (research messages, functions) are listed by ID.
  if constexpr (requires { record.Name; }) {
    summary.Name = record.Name;
  } else {
    summary.Name = record.ID;
  }
  if constexpr (requires { record.Type; }) {
    summary.Type = static_cast<int>(record.Type);
  } else if constexpr (requires { record.Size; }) {
    summary.Type = static_cast<int>(record.Size);  // chassis are listed by size
  }
  if constexpr (requires { record.Ignore; }) summary.Ignore = record.Ignore;
  if constexpr (requires { record.Player; }) summary.Group = static_cast<int>(record.Player);
  if constexpr (requires { record.TurretType; }) {
    summary.TurretType = static_cast<int>(record.TurretType);
  }
  summary.SubKind = SubKindOf(record);
  return summary;
}

// Accepts 0..Last, so element 0 counts as an element here, unlike the 1..Last checks of the
// removing and duplicating functions.
template <class Records>
bool ValidElement(const Records& records, int index) {
  return index >= 0 && index <= records.Last();
}

// Writes the index only for record types that StockIndexField accepts; for any other type it does
// nothing, so callers need not check the kind.
template <class Record>
void SetStockIndex(Record& record, int index) {
  if constexpr (requires { StockIndexField(record); }) {
    *StockIndexField(record) = static_cast<std::int16_t>(index);
  }
}

}  // namespace

std::optional<RecordSummary> SummarizeRecord(const DataSet& set, ComponentKind kind, int index) {
  std::optional<RecordSummary> result;
  // result stays empty when index is outside 0..Last.
  VisitKindRecords(set, kind, [&](const auto& records) {
    if (ValidElement(records, index)) {
      result = Summarize(records.Items[static_cast<std::size_t>(index)]);
    }
  });
  return result;
}

std::uint64_t ListingStamp(const DataSet& set, ComponentKind kind) {
  // FNV-1a over every row's fields, each ended by a byte no text holds.
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](std::string_view bytes) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ 0x100u) * 1099511628211ull;
  };
  VisitKindRecords(set, kind, [&](const auto& records) {
    // Starts at 1, so element 0 never affects the stamp; the numeric fields are joined with commas
    // and hashed as one field.
    for (std::size_t i = 1; i < records.Items.size(); ++i) {
      const RecordSummary row = Summarize(records.Items[i]);
      add(row.ID);
      add(row.Name);
      add(FormatInt(row.Type) + "," + (row.Ignore ? "1" : "0") + "," + FormatInt(row.SubKind) +
          "," + FormatInt(row.Group) + "," + FormatInt(row.TurretType));
    }
  });
  return hash;
}

bool RemoveRecord(DataSet& set, ComponentKind kind, int index) {
  bool removed = false;
  VisitKindRecords(set, kind, [&](auto& records) {
    // Element 0 cannot be removed; an out-of-range index leaves the array untouched and returns
    // false.
    if (index >= 1 && index <= records.Last()) {
      records.Items.erase(records.Items.begin() + index);
      removed = true;
    }
  });
  return removed;
}

int DuplicateRecord(DataSet& set, ComponentKind kind, int index, int capacity) {
  int result = -1;
  VisitKindRecords(set, kind, [&](auto& records) {
    if (index < 1 || index > records.Last()) return;
    // The capacity limits the new element number: with elements up to 10 and capacity 10, 11 > 10
    // refuses the copy.
    if (capacity > 0 && records.Last() + 1 > capacity) return;
    auto copy = records.Items[static_cast<std::size_t>(index)];
    const int subKind = SubKindOf(copy);
    int n = 2;
    while (FindRecord(records.Items, copy.ID + "_" + FormatInt(n), nullptr, subKind) >= 0) ++n;
    copy.ID += "_" + FormatInt(n);
    if constexpr (requires { copy.Name; }) copy.Name += " (" + FormatInt(n) + ")";
    records.Items.push_back(std::move(copy));
    result = records.Last();
  });
  return result;
}

int NewRecord(Session& session, ComponentKind kind, std::string_view baseId, std::string_view name,
              int capacity) {
  int result = -1;
  // The sub-kind is used both to find the standard's null record and, when 0 or more, to set the
  // new record's Kind field.
  const int subKind = SubKindSelector(kind);
  VisitKindRecords(session.StandardSet, kind, [&](const auto& stock) {
    VisitKindRecords(session.ProjectSet, kind, [&](auto& project) {
      // The nested generic lambdas are compiled for every pair of record types; this check keeps
      // the body to pairs where the stock and project arrays hold the same type.
      if constexpr (std::is_same_v<decltype(stock.Items), decltype(project.Items)>) {
        if (capacity > 0 && project.Last() + 1 > capacity) return;
        auto record = typename std::decay_t<decltype(project.Items)>::value_type{};
        const int null = FindRecord(stock.Items, KindInfo(kind).NullId, nullptr, subKind);
        // Without a null record in the standard, the record stays value-initialized.
        if (null >= 0) record = stock.Items[static_cast<std::size_t>(null)];
        if constexpr (requires { record.Kind; }) {
          if (subKind >= 0) record.Kind = static_cast<decltype(record.Kind)>(subKind);
        }
        // Unlike DuplicateRecord, an ID counts as taken when the project or the standard holds it
        // within the sub-kind, so a new record does not take a stock record's ID.
        auto used = [&](const std::string& id) {
          return FindRecord(project.Items, id, nullptr, subKind) >= 0 ||
                 FindRecord(stock.Items, id, nullptr, subKind) >= 0;
        };
        record.ID = std::string(baseId);
        std::string suffix;
        // The suffix is set only when baseId is taken: with Gun in the project and Gun_2 in the
        // standard, the loop tries Gun_2, then settles on Gun_3, named "Gun (3)".
        for (int n = 2; used(record.ID); ++n) {
          record.ID = std::string(baseId) + "_" + FormatInt(n);
          suffix = " (" + FormatInt(n) + ")";
        }
        if constexpr (requires { record.Name; }) record.Name = std::string(name) + suffix;
        // Ignore and the stock index are reset so that values copied from the null record do not
        // carry over.
        if constexpr (requires { record.Ignore; }) record.Ignore = false;
        SetStockIndex(record, 0);
        project.Items.push_back(std::move(record));
        result = project.Last();
      }
    });
  });
  return result;
}

int StockIndexOf(const Session& session, ComponentKind kind, int projectIndex) {
  const auto summary = SummarizeRecord(session.ProjectSet, kind, projectIndex);
  // SummarizeRecord accepts element 0, so this check keeps element 0 from being matched; the match
  // is by ID within the project record's sub-kind.
  if (!summary || projectIndex < 1) return -1;
  return FindById(session.StandardSet, kind, summary->ID, nullptr, summary->SubKind);
}

bool ResetRecordToStock(Session& session, ComponentKind kind, int index) {
  const int stockIndex = StockIndexOf(session, kind, index);
  if (stockIndex < 0) return false;
  bool done = false;
  VisitKindRecords(session.StandardSet, kind, [&](const auto& stock) {
    VisitKindRecords(session.ProjectSet, kind, [&](auto& project) {
      if constexpr (std::is_same_v<decltype(stock.Items), decltype(project.Items)>) {
        // The index needs no check here: StockIndexOf returned -1 unless it lay in 1..Last.
        auto& target = project.Items[static_cast<std::size_t>(index)];
        // The whole record, ID included, is replaced; the stock index field then records which
        // standard element it came from.
        target = stock.Items[static_cast<std::size_t>(stockIndex)];
        SetStockIndex(target, stockIndex);
        done = true;
      }
    });
  });
  return done;
}

void ClearRecords(DataSet& set, ComponentKind kind, int subKind) {
  VisitKindRecords(set, kind, [&](auto& records) {
    if (subKind < 0) {
      records.Clear();
      return;
    }
    // Walking down from Last means an erase shifts only elements already visited; element 0 stays.
    for (int i = records.Last(); i >= 1; --i) {
      if (SubKindOf(records.Items[static_cast<std::size_t>(i)]) == subKind) {
        records.Items.erase(records.Items.begin() + i);
      }
    }
  });
}

bool IdUsedElsewhere(const DataSet& set, ComponentKind kind, std::string_view id, int except,
                     int subKind) {
  bool used = false;
  VisitKindRecords(set, kind, [&](const auto& records) {
    for (int i = 1; i <= records.Last(); ++i) {
      const auto& record = records.Items[static_cast<std::size_t>(i)];
      // except is compared with the element number, so pass the edited record's own index; -1 or 0
      // excludes nothing among elements 1 on.
      if (i != except && record.ID == id && (subKind < 0 || SubKindOf(record) == subKind)) {
        used = true;
        return;
      }
    }
  });
  return used;
}

bool SetRecordId(DataSet& set, ComponentKind kind, int index, std::string_view id) {
  bool done = false;
  VisitKindRecords(set, kind, [&](auto& records) {
    if (!ValidElement(records, index)) return;
    // No uniqueness check happens here; IdUsedElsewhere is the separate test.
    records.Items[static_cast<std::size_t>(index)].ID = std::string(id);
    done = true;
  });
  return done;
}

bool SetRecordName(DataSet& set, ComponentKind kind, int index, std::string_view name) {
  bool done = false;
  VisitKindRecords(set, kind, [&](auto& records) {
    if (!ValidElement(records, index)) return;
    auto& record = records.Items[static_cast<std::size_t>(index)];
    // For a kind without a Name the element exists, but done stays false.
    if constexpr (requires { record.Name; }) {
      record.Name = std::string(name);
      done = true;
    }
  });
  return done;
}

bool SetRecordIgnore(DataSet& set, ComponentKind kind, int index, bool ignore) {
  bool done = false;
  VisitKindRecords(set, kind, [&](auto& records) {
    if (!ValidElement(records, index)) return;
    auto& record = records.Items[static_cast<std::size_t>(index)];
    if constexpr (requires { record.Ignore; }) {
      record.Ignore = ignore;
      done = true;
    }
  });
  return done;
}

}  // namespace tb
