#pragma once

// The value encoding of the master-database files: texts in double quotes, plain numbers,
// commas and line ends both separating values, so a row may run over several lines.

#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

// Reads a database file line by line (the section loop) and value by value (the row readers)
// from one shared position.
class DtbReader {
 public:
  explicit DtbReader(std::string bytes) : bytes_(std::move(bytes)) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Position() const { return pos_; }
  void Seek(std::size_t position) { pos_ = position < bytes_.size() ? position : bytes_.size(); }
  // The next line without its line end (CR LF, LF or CR).
  std::string ReadLine();
  // The next value. With `skipBlankLines` empty lines before it are passed over (the first
  // value of a row). At the end of the file the value is empty.
  std::string ReadValue(bool skipBlankLines = false);

 private:
  void SkipLineEnd();
  std::string bytes_;
  std::size_t pos_ = 0;
};

// A value that ends a section: "end" or anything beginning with "end." (any case).
bool IsEndValue(std::string_view value);

// Reads the values of one row and converts them, remembering the first value that was not a
// number or did not fit its field.
class RowReader {
 public:
  explicit RowReader(DtbReader& reader) : reader_(reader) {}

  std::string Text();
  std::int16_t I16();
  std::int32_t I32();
  std::uint8_t U8();
  bool Truth();  // any non-zero number is true

  bool HasProblem() const { return !problem_.empty(); }
  const std::string& Problem() const { return problem_; }  // the first bad value, quoted

 private:
  long long Number(long long low, long long high);
  DtbReader& reader_;
  std::string problem_;
};

// Builds rows for the database writers: values separated by commas, CR LF after each row.
class DtbWriter {
 public:
  DtbWriter& Text(std::string_view value);  // quoted; a double quote becomes an apostrophe
  DtbWriter& Number(long long value);
  DtbWriter& Truth(bool value, bool minusOne = false);  // 1 or -1 for true, 0 for false
  void EndRow();
  void Line(std::string_view line);  // a whole line as it stands
  const std::string& Bytes() const { return out_; }

 private:
  void Separate();
  std::string out_;
  bool rowOpen_ = false;
};

// Model file names are kept without their ".kvm" suffix in the database.
std::string ModelNameForRow(std::string_view name);
// ...and get it back on reading: ".KVM" for an all-upper-case name, ".Kvm" otherwise;
// "0" and "" mean no model and stay as they are.
std::string ModelNameFromRow(std::string_view value);

}  // namespace tb
