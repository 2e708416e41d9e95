/*
 * Compiles the text of a filter into a tree of typed nodes and evaluates that tree against rows of
 * values. `Parser` turns operators and calls alike into function nodes, and `Call` checks their
 * argument types against the function table, so a type error is found when compiling and not at a
 * row. Whatever cannot be accepted throws `Refused`, which `Compile` turns into an empty result.
 * The finished tree is constant, and evaluation changes nothing in it.
 */
#include "filter/expression.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "filter/functions.h"
#include "platform/strings.h"

namespace zol::filter {

/// A call, a column or else a constant.
struct Node {
  /// The constant; for the others the empty value of their type.
  Value value;
  // The position in the columns given to `Compile`; the rows evaluated must keep that order.
  std::optional<std::size_t> column;
  // Set for calls and operators only, and points into the table of `Functions`.
  const Function* function = nullptr;
  std::vector<Node> arguments;
  int height = 1;
};

namespace {

/// Parsing recurses by nesting and evaluation by height, which a long chain of operators adds to.
constexpr int kMaxNesting = 64;
constexpr int kMaxHeight = 512;
// Also the size of the fixed array in `EvaluateNode`, so `Call` must refuse longer lists.
constexpr std::size_t kMaxArguments = 4;
// In the order of `Type` and of the alternatives of `Value`, so an index into either gives the
// letter that signatures use.
constexpr std::string_view kTypeLetters = "CNLDT";

// From the loosest to the tightest; `Parse` reaches the operands of a level by adding one.
enum Level { kOr, kAnd, kComparison, kSum, kProduct, kOperand };

// `name` is the function that carries the operator out, so several spellings can share one: "!="
// and "#" both call "<>".
struct Operator {
  Level level;
  std::string_view spelling;
  std::string_view name = spelling;
};

// A spelling stands before those that it begins with.
constexpr Operator kOperators[] = {
    {kOr, "OR"},
    {kOr, ".OR.", "OR"},
    {kAnd, "AND"},
    {kAnd, ".AND.", "AND"},
    {kComparison, "=="},
    {kComparison, "="},
    {kComparison, "<>"},
    {kComparison, "!=", "<>"},
    {kComparison, "#", "<>"},
    {kComparison, "<="},
    {kComparison, "<"},
    {kComparison, ">="},
    {kComparison, ">"},
    {kComparison, "$"},
    {kSum, "+"},
    {kSum, "-"},
    {kProduct, "*"},
    {kProduct, "/"},
    {kProduct, "%"},
};

struct Refused {};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNamePart(char c) {
  return IsDigit(c) || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// The type of the result, if the function takes these arguments.
std::optional<Type> ResultType(const Function& function, const std::vector<Node>& arguments) {
  if (function.parameters.size() != arguments.size()) return std::nullopt;
  // The first argument for an 'X' fixes its type, and the other 'X' parameters must match it. With
  // "XX", two texts pass, but a number and a text do not.
  char any = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const char given = kTypeLetters[arguments[i].value.index()];
    const char wanted = function.parameters[i];
    if (wanted == 'X' && any == 0) any = given;
    if (given != (wanted == 'X' ? any : wanted)) return std::nullopt;
  }
  return static_cast<Type>(kTypeLetters.find(function.result == 'X' ? any : function.result));
}

// Builds a node for the first function of this name whose parameters fit, so one name can have
// several signatures. Height is one more than that of the tallest argument.
Node Call(std::string_view name, std::vector<Node> arguments) {
  int height = 0;
  for (const Node& argument : arguments) height = std::max(height, argument.height + 1);
  if (height > kMaxHeight || arguments.size() > kMaxArguments) throw Refused();
  for (const Function& function : Functions()) {
    if (function.name != name) continue;
    if (const auto type = ResultType(function, arguments)) {
      return {EmptyValue(*type), std::nullopt, &function, std::move(arguments), height};
    }
  }
  throw Refused();
}

// The operands are pushed one by one because an initializer list would copy each subtree instead
// of moving it.
template <class... Operands>
Node Apply(std::string_view name, Operands... operands) {
  std::vector<Node> arguments;
  (arguments.push_back(std::move(operands)), ...);
  return Call(name, std::move(arguments));
}

/// Recursive descent; throws `Refused`.
class Parser {
 public:
  Parser(std::string_view text, std::span<const Column> columns) : rest_(text), columns_(columns) {}

  Node ParseAll() {
    Node root = Parse(kOr);
    SkipBlanks();
    // Text left over after a full expression, such as a second operand without an operator,
    // refuses the whole.
    if (!rest_.empty()) throw Refused();
    return root;
  }

 private:
  void SkipBlanks() { rest_ = platform::TrimLeft(rest_, platform::kWhiteSpace); }
  char Peek(std::size_t at) const { return at < rest_.size() ? rest_[at] : '\0'; }

  bool Take(std::string_view word) {
    SkipBlanks();
    if (!platform::StartsWithIgnoringCase(rest_, word)) return false;
    // A word must end where the name does, so "OR" is not taken from "ORDER". Spellings that end
    // in a sign or a dot need no such check.
    if (IsNamePart(word.back()) && IsNamePart(Peek(word.size()))) return false;
    rest_.remove_prefix(word.size());
    return true;
  }

  // Returns the text before `closing` and moves past it. There is no escape, so a quote inside a
  // text needs the other kind of quote around it.
  std::string_view TakeUntil(char closing) {
    const std::size_t end = rest_.find(closing);
    if (end == rest_.npos) throw Refused();
    return std::exchange(rest_, rest_.substr(end + 1)).substr(0, end);
  }

  const Operator* TakeOperator(Level level) {
    for (const Operator& candidate : kOperators) {
      if (candidate.level == level && Take(candidate.spelling)) return &candidate;
    }
    return nullptr;
  }

  // The count is not restored when `Refused` is thrown, as the parser is then given up.
  Node Nested(Level level) {
    if (++nesting_ > kMaxNesting) throw Refused();
    Node node = Parse(level);
    --nesting_;
    return node;
  }

  // Climbs the levels, and the loop groups from the left: 8-3-2 becomes (8-3)-2 = 3. Such a chain
  // adds to the height and not to the nesting, so both limits are needed.
  Node Parse(Level level) {
    if (level == kOperand) return ParseOperand();
    // NOT takes a whole comparison but stops before AND: "NOT a = b AND c" means "(NOT (a = b))
    // AND c".
    if (level == kComparison && (Take("NOT") || Take(".NOT.") || Take("!"))) {
      return Apply("NOT", Nested(kComparison));
    }
    const auto tighter = static_cast<Level>(level + 1);
    Node left = Parse(tighter);
    while (const Operator* found = TakeOperator(level)) {
      Node right = Parse(tighter);
      left = Apply(found->name, std::move(left), std::move(right));
    }
    return left;
  }

  Node ParseOperand() {
    // A sign calls the function of that name with one argument. It binds tighter than a product,
    // so -2*3 is (-2)*3.
    if (const Operator* sign = TakeOperator(kSum)) return Apply(sign->name, Nested(kOperand));
    if (Take("(")) {
      Node inner = Nested(kOr);
      if (!Take(")")) throw Refused();
      return inner;
    }
    if (Take("'")) return {std::string(TakeUntil('\''))};
    if (Take("\"")) return {std::string(TakeUntil('"'))};
    if (Take(".T.")) return {true};
    if (Take(".F.")) return {false};
    if (Take("{..}") || Take("{}")) return {Date()};
    if (Take("{..::}")) return {DateTime()};
    if (Take("{^")) {
      const auto date = ParseDate(TakeUntil('}'));
      if (!date) throw Refused();
      return {*date};
    }
    // A dot may begin a number, as in ".5"; ".T." and ".F." have been tried before.
    return IsDigit(Peek(0)) || Peek(0) == '.' ? ParseNumber() : ParseName();
  }

  Node ParseNumber() {
    double number = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
    if (error != std::errc{}) throw Refused();
    rest_.remove_prefix(end - rest_.data());
    return {number};
  }

  Node ParseName() {
    // A dot belongs to the name only if a name part follows, so "orders.total" is one name and a
    // final dot is left over.
    std::size_t size = 0;
    while (IsNamePart(Peek(size)) || (Peek(size) == '.' && IsNamePart(Peek(size + 1)))) ++size;
    const std::string_view name = std::exchange(rest_, rest_.substr(size)).substr(0, size);
    if (name.empty()) throw Refused();
    if (Take("(")) {
      std::vector<Node> arguments;
      // At least one argument is read, so empty brackets after a name are refused.
      do {
        arguments.push_back(Nested(kOr));
      } while (Take(","));
      if (!Take(")")) throw Refused();
      return Call(platform::ToUpper(name), std::move(arguments));
    }
    const auto column = FindColumn(columns_, name);
    if (!column) throw Refused();
    return {EmptyValue(columns_[*column].type), column};
  }

  std::string_view rest_;
  std::span<const Column> columns_;
  int nesting_ = 0;
};

// Arguments are all evaluated before the function is applied, so AND and OR do not skip their
// right side.
Value EvaluateNode(const Node& node, std::span<const Value> row) {
  if (node.function) {
    std::array<Value, kMaxArguments> values;
    const std::size_t count = node.arguments.size();
    for (std::size_t i = 0; i < count; ++i) values[i] = EvaluateNode(node.arguments[i], row);
    return node.function->apply({values.data(), count});
  }
  // A column beyond the end of the row, or one whose value has another type than was compiled for,
  // counts as the empty value of its type. Functions thus get the types they were chosen for.
  const bool given =
      node.column && *node.column < row.size() && TypeOf(row[*node.column]) == TypeOf(node.value);
  return given ? row[*node.column] : node.value;
}

}  // namespace

// Case is ignored, and of two columns with the same name the first is found.
std::optional<std::size_t> FindColumn(std::span<const Column> columns, std::string_view name) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (platform::EqualsIgnoringCase(columns[i].name, name)) return i;
  }
  return std::nullopt;
}

Expression::Expression(std::shared_ptr<const Node> root) : root_(std::move(root)) {}

// The tree copies its constants and keeps columns as positions, so neither `text` nor `columns` is
// needed afterwards.
std::optional<Expression> Expression::Compile(std::string_view text,
                                              std::span<const Column> columns) {
  try {
    return Expression(std::make_shared<const Node>(Parser(text, columns).ParseAll()));
  } catch (const Refused&) {
    return std::nullopt;
  }
}

Type Expression::type() const { return TypeOf(root_->value); }

Value Expression::Evaluate(std::span<const Value> row) const { return EvaluateNode(*root_, row); }

}  // namespace zol::filter
