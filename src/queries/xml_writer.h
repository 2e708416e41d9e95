#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "profile/profile.h"

/// What the three XML exports have in common. Other programs read them line by line, so the layout
/// is fixed to the blank.
namespace zol::queries {

/// A type of a schema, or its root element.
struct SchemaType {
  enum class Occurs { Once, Any, OnceOrMore };

  std::string_view name;
  std::string_view attributes;  ///< "id:int name:string"
  std::string_view elements;    ///< "name:type", or just the name when the type has the same.
  Occurs occurs = Occurs::Once;
};

/// Writes a document and its schema beside it. Until `Commit` neither replaces an earlier file.
/// Throws `Error`.
class XmlWriter {
 public:
  /// Writes the start of the root up to its own attributes.
  XmlWriter(const profile::Profile& profile, const Path& target, std::string_view root);

  static Path SchemaOf(const Path& document);
  /// That of every document that it writes, and of their schemas.
  static inline const std::string kNamespace = "urn:x-zol:schemas:dokument:1.0";

  /// From UTF-8 to the value of an attribute in the profile's code page.
  std::string Escape(std::string_view utf8);

  XmlWriter& Start(size_t indent, std::string_view element);
  XmlWriter& Escaped(std::string_view name, std::string_view value);
  XmlWriter& String(std::string_view name, std::string_view utf8);
  XmlWriter& Integer(std::string_view name, std::int32_t value);
  XmlWriter& Time(std::string_view name, double value);
  /// The attributes that end every root.
  XmlWriter& Identity(std::string_view export_type);
  void EndLine(std::string_view markup = {});
  void Close(size_t indent, std::string_view element);

  /// Closes the root. `root` lacks the attributes of `Identity`.
  void Commit(std::initializer_list<SchemaType> types, const SchemaType& root);

 private:
  XmlWriter& Put(std::string_view markup);
  std::string Declaration() const;

  const profile::Profile& profile_;
  platform::AtomicFile document_;
  platform::AtomicFile schema_;
  std::string text_;
  std::map<char32_t, std::string> encoded_;
};

}  // namespace zol::queries
