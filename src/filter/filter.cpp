/*
 * Translates a short filter text on one column into a condition string, and for the built-in
 * evaluator goes on to compile it. Translator walks the tokens by recursive descent and builds,
 * side by side, the condition itself and a twin in which base values stand for the columns.
 * Formalize has the twin checked before it hands out the condition, and turns a thrown FilterError
 * into an Outcome. CompileFilter feeds the finished string to Expression::Compile, this time with
 * the real columns.
 */
#include "filter/filter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "filter/functions.h"
#include "filter/tokens.h"
#include "platform/strings.h"

namespace zol::filter {
namespace {

using platform::ReplaceAll;

// Parentheses and leading signs each add a level, both among conditions and inside operands; 48
// levels pass and the 49th is refused. This bounds the recursion.
constexpr int kMaxNesting = 48;
/// Far more than the evaluator takes; it bounds the work spent on a text that will be refused.
constexpr std::size_t kMaxTokens = 4096;

/// A piece of the condition, and the same with base values in place of the fields, which can be
/// checked without a row.
struct Piece {
  std::string out;
  // A Piece made from one string reads the same in both members. Reference passes the two
  // separately, and from there Fill keeps them apart while applying the same form to both.
  std::string test = out;
  /// Without a type it is a date interval, or a value that stays as typed.
  std::optional<Type> type;
};

/// Fills in one pass, so that a "%1" in the user's text stays what it is.
Piece Fill(std::string_view form, std::initializer_list<Piece> operands) {
  Piece result;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '%') {
      // "%2" picks the second operand. A form must therefore have a digit after each percent sign,
      // and no digit beyond the number of operands.
      const Piece& operand = operands.begin()[form[++i] - '1'];
      result.out += operand.out;
      result.test += operand.test;
    } else {
      result.out += form[i];
      result.test += form[i];
    }
  }
  // The result has no type even if the operands had one, and Shift takes a missing type for an
  // interval. Callers that need the type put it back with Typed.
  return result;
}

Piece Typed(Piece piece, std::optional<Type> type) {
  piece.type = type;
  return piece;
}

bool IsDate(std::optional<Type> type) { return type == Type::Date || type == Type::DateTime; }

// The character check keeps out signs and words such as "inf" or "nan", which number parsers may
// accept.
bool IsPlainNumber(std::string_view text) {
  return text.find_first_not_of("0123456789.eE") == text.npos &&
         platform::ParseNumber<double>(text);
}

/// Recursive descent over the tokens; throws `FilterError`.
///
///   conditions = condition {("&" | "|") condition}
///   condition  = "(" conditions ")" | [comparison] operand | operand ".." operand
///   operand    = term {("+" | "-" | "*" | "/") term}
///   term       = value | "(" operand ")" | ("+" | "-") term
class Translator {
 public:
  Translator(std::string_view source, const Column& field, std::span<const Column> columns,
             const Settings& settings)
      : settings_(settings),
        dialect_(*settings.dialect),
        columns_(columns),
        type_(field.type),
        tokens_(Tokenize(source, type_)),
        field_(Reference(field)) {}

  // Conditions stops at the first token it cannot use, so leftovers mean a malformed filter: in
  // "5)" the parenthesis remains unread.
  Piece Translate() {
    if (tokens_.size() > kMaxTokens) throw FilterError();
    Piece result = Conditions(0);
    if (at_ != tokens_.size()) throw FilterError();
    return result;
  }

 private:
  const Dialect::Literal& Literal(Type type) const {
    // The dialect's literals must stand in the order of the enumerators of Type.
    return dialect_.literals[static_cast<int>(type)];
  }
  Piece Base() const { return Typed({std::string(Literal(type_).base)}, type_); }
  // Puts the text into the form as it is; quotes and backslashes must have been escaped before.
  Piece MakeLiteral(const std::string& text) const {
    return Typed(Fill(Literal(type_).form, {{text}}), type_);
  }
  bool ReducesAccents() const { return settings_.reduce_accent && !dialect_.accent_form.empty(); }

  // The accent form wraps the case form, and the null form goes around both. Text applies the same
  // case and accent changes to typed values, so a change to one side needs the same change on the
  // other.
  Piece Reference(const Column& column) const {
    const Piece base{std::string(Literal(column.type).base)};
    Piece name{column.name};
    if (column.type == Type::Character) {
      if (settings_.case_insensitive) name = Fill(dialect_.case_form, {name});
      if (ReducesAccents()) name = Fill(dialect_.accent_form, {name});
    }
    if (settings_.is_nullable) name = Fill(dialect_.null_form, {name, base});
    return {name.out, base.out, column.type};
  }

  bool IsAt(std::size_t at, std::initializer_list<std::string_view> texts) const {
    // False past the last token, so callers need no bounds check of their own.
    return at < tokens_.size() &&
           std::find(texts.begin(), texts.end(), tokens_[at].text) != texts.end();
  }

  /// The next token if it is one of `texts`, else "".
  std::string Take(std::initializer_list<std::string_view> texts) {
    return std::string(IsAt(at_, texts) ? tokens_[at_++].text : "");
  }

  Piece CloseGroup(const Piece& inner) {
    if (Take({")"}).empty()) throw FilterError();
    return Typed(Fill("(%1)", {inner}), inner.type);
  }

  /// Whether the parenthesis ahead holds conditions rather than a value.
  bool AtGroupOfConditions() const {
    // Scans ahead without consuming anything. "(1+2)*3" reaches its closing parenthesis over
    // values and arithmetic alone and is a value; "(1|2)", "(>5)" and "(1..5)" meet another token
    // first and are conditions. An unclosed group also counts as conditions and is refused later
    // by CloseGroup.
    if (!IsAt(at_, {"("})) return false;
    int open = 0;
    for (std::size_t i = at_; i < tokens_.size(); ++i) {
      if (IsAt(i, {"("})) ++open;
      if (IsAt(i, {")"}) && --open == 0) return false;
      if (!tokens_[i].is_value && !IsAt(i, {"(", ")", "+", "-", "*", "/"})) break;
    }
    return true;
  }

  Piece Conditions(int nesting) {
    if (nesting > kMaxNesting) throw FilterError();
    Piece result = Condition(nesting);
    for (std::string joint; !(joint = Take({"&", "|"})).empty();) {
      // Joints are written out flat, without parentheses, so "1|2&3" is grouped by the precedence
      // of AND and OR in the target language.
      result = Fill(joint == "&" ? "%1 AND %2" : "%1 OR %2", {result, Condition(nesting)});
    }
    return result;
  }

  Piece Condition(int nesting) {
    if (AtGroupOfConditions()) {
      ++at_;
      return CloseGroup(Conditions(nesting + 1));
    }
    std::string comparison = Take({"=", "<>", "<", "<=", ">", ">="});
    const std::size_t start = at_;
    const Piece value = Operand(nesting, false);
    // A range is taken only without a comparison. In ">1..5" the ".." stays unread, and the filter
    // is refused as malformed.
    if (comparison.empty()) {
      if (!Take({".."}).empty())
        return Fill(dialect_.between, {field_, value, Operand(nesting, false)});
      comparison.push_back('=');
    }
    if (type_ == Type::Logical) {
      return Fill(value.out == MakeLiteral("T").out ? "%1" : "NOT %1", {field_});
    }
    if (type_ == Type::Character && (comparison == "=" || comparison == "<>")) {
      // A text operand is one value, in the middle of its parentheses.
      if (IsAt((start + at_) / 2, {"''"})) {
        return Fill(comparison == "=" ? dialect_.is_empty : dialect_.is_not_empty, {field_, value});
      }
      // "<>" and the ordering comparisons keep the value as first read, without the pattern
      // escapes and the added wildcard.
      if (comparison == "=") {
        at_ = start;  // Only now is the operand known to be a pattern.
        return Fill(dialect_.like, {field_, Operand(nesting, true)});
      }
    }
    return Fill("%1%2%3", {field_, {comparison}, value});
  }

  Piece Operand(int nesting, bool is_pattern) {
    Piece left = Term(nesting, is_pattern);
    while (IsAt(at_, {"+", "-", "*", "/"})) {
      const Piece sign{std::string(tokens_[at_++].text)};
      const Piece right = Term(nesting, is_pattern);
      // Numeric terms are strung together as typed and the target language applies its precedence.
      // Date terms are folded from the left, so in date+1M-2D the second shift wraps the first.
      left = IsDate(type_) ? Shift(left, sign, right) : Join(left, sign, right);
    }
    return left;
  }

  /// Two minus signs in a row would open an SQL comment.
  static Piece Join(const Piece& left, const Piece& sign, const Piece& right) {
    // "5--3" becomes "5- -3". Term passes an empty left side for a leading sign, so "--3" becomes
    // "- -3".
    return Fill(right.out.starts_with('-') ? "%1%2 %3" : "%1%2%3", {left, sign, right});
  }

  Piece Term(int nesting, bool is_pattern) {
    if (nesting > kMaxNesting || at_ == tokens_.size()) throw FilterError();
    const Token& token = tokens_[at_++];
    if (token.is_value) return ConvertValue(token.text, is_pattern);
    if (token.text == "(") return CloseGroup(Operand(nesting + 1, is_pattern));
    if (type_ != Type::Numeric || (token.text != "+" && token.text != "-")) throw FilterError();
    return Join({}, {std::string(token.text)}, Term(nesting + 1, is_pattern));
  }

  Piece Shift(Piece date, const Piece& sign, Piece amount) const {
    // The amount may come first, as in 1M+date; the date is moved to the front because the shift
    // forms expect it there. Exactly one of the two must be a date.
    if (!IsDate(date.type)) std::swap(date, amount);
    if (!IsDate(date.type) || IsDate(amount.type)) throw FilterError();
    std::size_t unit = 0;
    // ConvertValue leaves an interval untyped: with the default letters "3T" splits into unit 1
    // and amount "3". A typed number keeps unit 0, days.
    if (!amount.type) {
      unit = settings_.interval_letters.find(amount.out.back());
      amount = {amount.out.substr(0, amount.out.size() - 1)};
      if (unit >= dialect_.shifts.size() || !IsPlainNumber(amount.out)) throw FilterError();
    }
    // The evaluator moves a date by days and a date-time by seconds. Two weeks on a date-time are
    // 2 * 7 * 86400 = 1209600, computed here; an amount that is not a plain number, such as a
    // column, gets "*604800" appended. Months and longer units, and SQL dialects, leave the
    // conversion to the shift form.
    const int factor = (unit == 1 ? 7 : 1) * (type_ == Type::DateTime ? 86400 : 1);
    if (!dialect_.is_sql && unit <= 1 && factor > 1) {
      const auto number = platform::ParseNumber<double>(amount.out);
      amount = number ? Piece{platform::FormatFixed(std::round(*number * factor), 0)}
                      : Fill("%1*%2", {amount, {std::to_string(factor)}});
    }
    return Typed(Fill(dialect_.shifts[unit], {date, sign, amount}), type_);
  }

  Piece ConvertValue(std::string_view typed, bool is_pattern) const {
    if (typed == "''") return Base();
    if (typed.starts_with('[') && typed.ends_with(']')) return EmbeddedField(typed);
    if (type_ == Type::Character) {
      // With an odd number of quotes the text is not made into a literal but falls through to the
      // end of the method.
      if (std::count(typed.begin(), typed.end(), '\'') % 2 == 0) return Text(typed, is_pattern);
    } else if (type_ == Type::Logical) {
      const std::string word = platform::ToUpper(typed);
      if (word == "T" || word == "F") return MakeLiteral(word);
    } else {
      // A decimal comma is accepted, so "1,5" is read as 1.5. The date reader still gets the text
      // as typed, and is asked first: whatever it accepts is a date, even if it could also be a
      // number.
      const std::string number = ReplaceAll(typed, ",", ".");
      if (IsDate(type_)) {
        if (auto date = ReadTypedDate(typed, type_, settings_.date_order))
          return MakeLiteral(*date);
        if (IsInterval(number)) return {number};
      }
      if (IsPlainNumber(number)) return Typed({number}, Type::Numeric);
    }
    // Our own evaluator may be left to judge any text; a database must never see it.
    if (dialect_.is_sql) throw FilterError{ErrorCode::InvalidValue};
    return {std::string(typed)};
  }

  bool IsInterval(std::string_view text) const {
    return IsPlainNumber(text.substr(0, text.size() - 1)) &&
           platform::Contains(platform::ToUpper(settings_.interval_letters),
                              platform::ToUpper(text.substr(text.size() - 1)));
  }

  Piece Text(std::string_view typed, bool is_pattern) const {
    // Interfaces that take C strings would end the statement at a NUL character.
    if (dialect_.is_sql && typed.find('\0') != typed.npos) {
      throw FilterError{ErrorCode::InvalidValue};
    }
    std::string text(typed);
    if (settings_.case_insensitive) text = UpperCase(text);
    if (ReducesAccents()) text = ReduceAccents(text);
    text = ReplaceAll(text, "\\", dialect_.backslash);
    // Where a backslash escapes in a literal, it does so once more in a pattern.
    if (is_pattern) text = ReplaceAll(text, "\\", dialect_.backslash);
    // The wildcard is added after the backslashes are escaped, so that its own characters are not
    // escaped with them. Quotes come last, as part of making the literal.
    if (is_pattern && settings_.auto_add_asterisk) text += dialect_.wildcard;
    return MakeLiteral(ReplaceAll(text, "'", dialect_.quote));
  }

  Piece EmbeddedField(std::string_view typed) const {
    const auto found = FindColumn(columns_, platform::Trim(typed.substr(1, typed.size() - 2)));
    if (!found) throw FilterError{ErrorCode::UnknownField, std::string(typed)};
    const Column& column = columns_[*found];
    // A numeric column suits a date filter because Shift can use it as a number of days. Logical
    // columns cannot be embedded at all.
    const bool suits = column.type == type_ ? type_ != Type::Logical
                                            : IsDate(type_) && column.type == Type::Numeric;
    if (!suits) throw FilterError{ErrorCode::UnsuitableField, std::string(typed)};
    return Reference(column);
  }

  // Settings, dialect and columns are borrowed and must outlive the translator. The order of the
  // members matters: Tokenize needs type_, and Reference needs settings_ and dialect_.
  const Settings& settings_;
  const Dialect& dialect_;
  std::span<const Column> columns_;
  Type type_;
  std::vector<Token> tokens_;
  Piece field_;
  // The next unread token. It moves forward, except where Condition goes back to read an operand
  // again as a pattern.
  std::size_t at_ = 0;
};

bool CheckExpression(const std::string& test, const Settings& settings) {
  // No columns are passed, since the twin contains base values in their place.
  if (!settings.dialect->is_sql) return Expression::Compile(test, {}).has_value();
  return !settings.execute ||
         settings.execute("SELECT 1 FROM " + settings.table + " WHERE " + test);
}

}  // namespace

std::string FilterError::GetErrorMessage(std::string_view text) const {
  return ReplaceAll(text, "%B_111%", embedded_field);
}

Outcome<std::string> Formalize(std::string_view source, const Column& field,
                               std::span<const Column> columns, const Settings& settings) {
  try {
    Piece result = Translator(source, field, columns, settings).Translate();
    if (!CheckExpression(result.test, settings)) return {};
    // On success the error still holds its default code, InvalidCondition, so callers must look at
    // the condition and not at the error.
    return {std::move(result.out)};
  } catch (const FilterError& error) {
    return {std::nullopt, error};
  }
}

Outcome<Expression> CompileFilter(std::string_view source, std::string_view field,
                                  std::span<const Column> columns) {
  if (platform::Trim(source).empty()) return {Expression::Compile(".F.", columns)};
  const auto found = FindColumn(columns, field);
  if (!found) return {std::nullopt, {ErrorCode::UnknownField, std::string(field)}};
  const auto [text, error] =
      Formalize(source, columns[*found], columns,
                {.case_insensitive = true, .auto_add_asterisk = true, .reduce_accent = true});
  if (!text) return {std::nullopt, error};
  // The earlier check saw base values; this compilation binds the real columns and can still fail.
  auto condition = Expression::Compile(*text, columns);
  if (!condition || condition->type() != Type::Logical) return {};
  return {std::move(condition)};
}

}  // namespace zol::filter
