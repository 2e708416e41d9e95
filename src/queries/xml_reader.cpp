/*
 * Streams an XML document past a schema and hands each element to a visitor. The schema is read
 * first: its namespace is compared, references to other schemas are refused, and a copy of its
 * tree is compiled into rules. A second Reader then validates the document as it goes. Errors that
 * libxml2 reports are stored by Note and thrown by the next Check. Elements are visited before the
 * rest has been validated, so a visitor's results count only once ReadValidXml returns without
 * throwing.
 */
#include "queries/xml_reader.h"

#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>

#include <memory>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/mapping.h"
#include "platform/strings.h"

namespace zol::queries {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

std::string TextOf(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

/// Reads one file as a stream. Without the options for them, libxml2 loads no DTD and no entity.
class Reader {
 public:
  explicit Reader(const Path& path)
      : path_(path), mapping_(platform::File(path, platform::File::Mode::Read)) {
    // Captures nothing, as libxml2 takes a plain function pointer; the unread bytes arrive through
    // the first argument. With 10000 bytes and a buffer of 4096 it returns 4096, 4096, 1808 and
    // then 0, which means the end.
    const auto read = [](void* rest, char* buffer, int size) {
      auto& bytes = *static_cast<std::string_view*>(rest);
      const size_t count = bytes.copy(buffer, size);
      bytes.remove_prefix(count);
      return static_cast<int>(count);
    };
    // Must come before the parser is created, because reading shortens the text that this looks
    // at.
    const std::string encoding = Encoding();
    reader_.reset(xmlReaderForIO(read, nullptr, &rest_, nullptr,
                                 encoding.empty() ? nullptr : encoding.c_str(),
                                 XML_PARSE_NONET | (encoding.empty() ? 0 : XML_PARSE_IGNORE_ENC)));
    Check(reader_ != nullptr);
    // The library now holds pointers to this object and to its unread bytes, so a Reader must not
    // be moved or copied.
    xmlTextReaderSetStructuredErrorHandler(get(), Note, this);
  }

  xmlTextReader* get() const { return reader_.get(); }

  bool NextElement() {
    // The result is 1 for a node, 0 at the end and negative on failure, which enters the loop and
    // is thrown by Check.
    while (const int result = xmlTextReaderRead(get())) {
      Check(result > 0);
      const int type = xmlTextReaderNodeType(get());
      // A document type stands before the root element, so it is refused before any element is
      // returned.
      if (type == XML_READER_TYPE_DOCUMENT_TYPE) throw Error(path_, Reason::DtdNotAllowed);
      if (type == XML_READER_TYPE_ELEMENT) return true;
    }
    // The last read may have stored a problem and still reported the end.
    Check(true);
    return false;
  }

  void Check(bool succeeded) const {
    // Comes first because it carries a message and a line, which the plain failure lacks.
    if (problem_) throw Error(path_, Reason::XmlNotValidAt, *problem_);
    if (!succeeded) throw Error(path_, Reason::NotValidXml);
  }

  /// For libxml2 to call. The first problem is kept.
  template <class XmlError>  // Constant in some versions of the library.
  static void Note(void* reader, XmlError* error) {
    std::optional<Detail>& problem = static_cast<Reader*>(reader)->problem_;
    // Warnings are passed over, and so are errors without a text.
    if (problem || error->level < XML_ERR_ERROR || error->message == nullptr) return;
    // The library's own words, which it has in English alone.
    problem = Detail{.name = std::string(platform::Trim(error->message, platform::kWhiteSpace)),
                     .number = error->line};
  }

 private:
  /// The system does not know every code page as "windows-" and its number.
  std::string Encoding() const {
    constexpr std::string_view kStart = R"(<?xml version="1.0" encoding="windows-)";
    if (!rest_.starts_with(kStart)) return "";
    // Five characters hold the longest number or a shorter one with its quote: 1251" gives 1251
    // and so CP1251. An empty result leaves the encoding to the parser.
    const std::string number(platform::Split(rest_.substr(kStart.size(), 5), '"').front());
    const auto page =
        platform::CodePage::FromNumber(platform::ParseNumber<int>(number).value_or(0));
    return page ? "CP" + number : "";
  }

  const Path path_;
  const platform::Mapping mapping_;
  std::string_view rest_ = mapping_.bytes();
  std::optional<Detail> problem_;
  // Declared last and so freed first, while the mapping that it reads from still exists.
  Owned<xmlTextReader> reader_{nullptr, xmlFreeTextReader};
};

}  // namespace

void ReadValidXml(const Path& document, const Path& schema, std::string_view target_namespace,
                  const std::function<void(const XmlElement&)>& visit) {
  Owned<xmlDoc> schema_tree(nullptr, xmlFreeDoc);
  Reader schema_reader(schema);
  while (schema_reader.NextElement()) {
    if (!schema_tree) {
      const Owned<void> target(
          xmlTextReaderGetAttribute(schema_reader.get(), BAD_CAST "targetNamespace"), xmlFree);
      if (TextOf(static_cast<const xmlChar*>(target.get())) != target_namespace) {
        throw Error(schema, Reason::SchemaOfAnotherNamespace,
                    {.name = std::string(target_namespace)});
      }
      // Loads the whole tree below the root, while the loop still steps through its elements. The
      // reader owns these nodes and frees them as it moves on, hence the copy.
      xmlNode* root = xmlTextReaderExpand(schema_reader.get());
      schema_reader.Check(root != nullptr);
      schema_tree.reset(xmlCopyDoc(root->doc, /*recursive=*/1));
    }
    const std::string name = TextOf(xmlTextReaderConstLocalName(schema_reader.get()));
    // Compares local names, so the prefix does not matter. It happens before the schema is parsed,
    // which is when references would be followed.
    if (name == "include" || name == "import" || name == "redefine" || name == "override") {
      throw Error(schema, Reason::SchemaRefersToAnother);
    }
  }
  schema_reader.Check(schema_tree != nullptr);
  const Owned<xmlSchemaParserCtxt> parser(xmlSchemaNewDocParserCtxt(schema_tree.get()),
                                          xmlSchemaFreeParserCtxt);
  // Lets the Check after parsing report these errors under the path of the schema.
  xmlSchemaSetParserStructuredErrors(parser.get(), Reader::Note, &schema_reader);
  const Owned<xmlSchema> rules(xmlSchemaParse(parser.get()), xmlSchemaFree);
  schema_reader.Check(rules != nullptr);

  Reader reader(document);
  // Has to precede the first read. The rules are declared before this reader and therefore outlive
  // it.
  reader.Check(xmlTextReaderSetSchema(reader.get(), rules.get()) == 0);
  // Reads from the element that the reader stands on, so a visitor may call it only during its
  // visit.
  const auto attribute = [&](const char* name) {
    const Owned<void> value(xmlTextReaderGetAttribute(reader.get(), BAD_CAST name), xmlFree);
    return TextOf(static_cast<const xmlChar*>(value.get()));
  };
  while (reader.NextElement()) {
    visit({xmlTextReaderDepth(reader.get()), TextOf(xmlTextReaderConstName(reader.get())),
           attribute});
  }
  // Validity is final only after the last element, for instance when a required child never came.
  reader.Check(xmlTextReaderIsValid(reader.get()) == 1);
}

}  // namespace zol::queries
