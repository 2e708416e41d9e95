/*
 * Builds an XML document as text in the profile's code page and, at the end, the schema that
 * describes it. The constructor leaves the root's start tag open: the caller adds the root's own
 * attributes, then `Identity`, and ends the tag with `EndLine`. Elements follow through `Start`,
 * the attribute methods and `Close`. The text gathers in `text_`, which `EndLine` passes to the
 * file in large pieces. `Commit` comes last, as it closes the root, writes the rest and the
 * schema, and commits both files.
 */
#include "queries/xml_writer.h"

#include <QList>
#include <QString>

#include "core/formatting.h"
#include "platform/error.h"
#include "platform/strings.h"

namespace zol::queries {
namespace {

using Occurs = SchemaType::Occurs;

constexpr std::string_view kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr size_t kFlushSize = 1 << 20;

/// The start of the declaration of "name:type" or "name".
std::string Declare(std::string_view what, std::string_view item, std::string_view type_prefix) {
  // Without a colon both ends of the split are the same word: "id:int" gives the name id and the
  // type int, "row" gives row for both.
  const auto words = platform::Split(item, ':');
  return "<xs:" + std::string(what) + " name=\"" + std::string(words.front()) + "\" type=\"" +
         std::string(type_prefix) + std::string(words.back()) + "\"";
}

std::string Content(const SchemaType& type, const std::string& indent) {
  std::string text;
  if (!type.elements.empty()) {
    text += indent + "<xs:sequence>\r\n";
    for (const std::string_view element : platform::Split(type.elements, ' ')) {
      // `Once` gives 1 and 1, `Any` 0 and unbounded, `OnceOrMore` 1 and unbounded.
      text += indent + " " + Declare("element", element, "") + " minOccurs=\"" +
              (type.occurs == Occurs::Any ? "0" : "1") + "\" maxOccurs=\"" +
              (type.occurs == Occurs::Once ? "1" : "unbounded") + "\" />\r\n";
    }
    text += indent + "</xs:sequence>\r\n";
  }
  for (const std::string_view attribute : platform::Split(type.attributes, ' ')) {
    if (attribute.empty()) continue;
    text += indent + Declare("attribute", attribute, "xs:") + " use=\"required\" />\r\n";
  }
  return text;
}

// With that extension, in capitals or not, the schema would take the document's own name.
// Returning the reference lets the check run in the initialiser, before `document_` is made.
const Path& NotItsOwnSchema(const Path& target) {
  if (platform::EqualsIgnoringCase(target.extension().native(), ".xsd")) {
    throw Error(target, Reason::NameOfSchema);
  }
  return target;
}

}  // namespace

XmlWriter::XmlWriter(const profile::Profile& profile, const Path& target, std::string_view root)
    : profile_(profile),
      document_(NotItsOwnSchema(target)),
      schema_(SchemaOf(target)),
      text_(Declaration()) {
  Start(0, root).EndLine(" ");
  EndLine("xmlns:zol=\"" + kNamespace + "\" ");
  Put("xmlns:xsi=\"").Put(kSchemaNamespace).EndLine("-instance\" ");
  Put("xsi:schemaLocation=\"" + kNamespace + " " + Escape(SchemaOf(target).filename().native()));
  Put("\"");
}

Path XmlWriter::SchemaOf(const Path& document) {
  return platform::ChangeExtensionFromFile(document, "XSD");
}

std::string XmlWriter::Declaration() const {
  return R"(<?xml version="1.0" encoding="windows-)" + std::to_string(profile_.code_page.number()) +
         "\" standalone=\"yes\"?>\r\n";
}

std::string XmlWriter::Escape(std::string_view utf8) {
  std::string value;
  for (const char32_t c : QString::fromStdString(core::StrTranHtmlString(utf8)).toUcs4()) {
    const auto reference = [c] { return "&#" + std::to_string(std::uint32_t{c}) + ";"; };
    // XML parsers turn these characters into blanks where they stand raw in an attribute; as
    // references, such as &#9; for a tab, they survive.
    if (c == '\t' || c == '\r' || c == '\n') {
      value += reference();
    } else if (QChar::category(c) == QChar::Other_Control || (c >= 0xFFFD && c <= 0xFFFF)) {
      value += ' ';
    } else if (c < 0x80) {
      value += static_cast<char>(c);
    } else {
      // Each character above ASCII is encoded once per writer; an empty entry means that it has
      // not been encoded yet.
      std::string& bytes = encoded_[c];
      if (bytes.empty()) bytes = profile_.code_page.Encode(QString::fromUcs4(&c, 1).toStdString());
      // A real question mark is ASCII and was handled above, so "?" here means that the code page
      // lacks the character: U+4E2D then becomes &#20013;.
      value += bytes == "?" ? reference() : bytes;
    }
  }
  return value;
}

XmlWriter& XmlWriter::Put(std::string_view markup) {
  text_ += markup;
  return *this;
}

XmlWriter& XmlWriter::Start(size_t indent, std::string_view element) {
  text_.append(indent, ' ');
  return Put("<zol:").Put(element);
}

// `value` goes in as it stands, so it must have been through `Escape` or need no escaping, as
// numbers do.
XmlWriter& XmlWriter::Escaped(std::string_view name, std::string_view value) {
  return Put(" ").Put(name).Put("=\"").Put(value).Put("\"");
}

XmlWriter& XmlWriter::String(std::string_view name, std::string_view utf8) {
  return Escaped(name, Escape(utf8));
}

XmlWriter& XmlWriter::Integer(std::string_view name, std::int32_t value) {
  return Escaped(name, std::to_string(value));
}

XmlWriter& XmlWriter::Time(std::string_view name, double value) {
  return Escaped(name, platform::FormatFixed(value, 6));
}

XmlWriter& XmlWriter::Identity(std::string_view export_type) {
  String("logfile", profile_.file_log.native());
  return String("exporttype", export_type).String("zolid", profile_.guid);
}

void XmlWriter::EndLine(std::string_view markup) {
  Put(markup).Put("\r\n");
  if (text_.size() < kFlushSize) return;
  document_.Write(text_);
  text_.clear();
}

void XmlWriter::Close(size_t indent, std::string_view element) {
  text_.append(indent, ' ');
  Put("</zol:").Put(element).EndLine(">");
}

void XmlWriter::Commit(std::initializer_list<SchemaType> types, const SchemaType& root) {
  Close(0, root.name);
  document_.Write(text_);

  // The default namespace is the target one, so the element types that `Content` writes without a
  // prefix refer to the types declared here.
  std::string schema = Declaration() + "<xs:schema xmlns:xs=\"" + std::string(kSchemaNamespace) +
                       "\" targetNamespace=\"" + kNamespace + "\"  xmlns=\"" + kNamespace +
                       "\" elementFormDefault=\"qualified\">\r\n";
  if (types.size() > 1) schema += "\r\n";
  for (const SchemaType& type : types) {
    schema += " <xs:complexType name=\"" + std::string(type.name) + "\">\r\n" +
              Content(type, "  ") + " </xs:complexType>\r\n\r\n";
  }
  // The second `Content` declares what `Identity` writes, so the names in both places must agree.
  schema += " <xs:element name=\"" + std::string(root.name) + "\">\r\n  <xs:complexType>\r\n" +
            Content(root, "   ") +
            Content({.attributes = "logfile:string exporttype:string zolid:string"}, "   ") +
            "  </xs:complexType>\r\n </xs:element>\r\n</xs:schema>\r\n";
  // Both files are fully written before either is committed, so a failure in writing the schema
  // comes before the document is replaced.
  schema_.Write(schema);
  document_.Commit();
  schema_.Commit();
}

}  // namespace zol::queries
