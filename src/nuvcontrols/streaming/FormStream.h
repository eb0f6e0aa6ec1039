#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Component.h>

namespace Nuv {

/// A malformed form description: the message names the line and column ("3:14: ...").
class NUV_API EReadError : public std::runtime_error {
 public:
  EReadError(int line, int column, const std::string& what);
  int Line() const { return FLine; }
  int Column() const { return FColumn; }
  /// The message without its place.
  const std::string& Message() const { return FMessage; }

 private:
  int FLine;
  int FColumn;
  std::string FMessage;
};

/// An error or a note about a description, at its place in the text.
struct NUV_API TDescriptionMessage {
  int Line = 1;
  int Column = 1;
  std::string Text;
};

/// text as a message shows it: control bytes, backslashes and bytes that are no part of a
/// UTF-8 character escaped as \xNN (\\), and cut after maxBytes with the whole length said,
/// so that a name or value from a description or a script stays readable in one line.
NUV_API std::string MessageExcerpt(std::string_view text, size_t maxBytes = 64);

/// Limits that keep a hostile description from exhausting the machine. The top object is at
/// depth 1 and counts as one object; MaxDepth also bounds the reader's recursion.
struct NUV_API TReadLimits {
  size_t MaxTextBytes = 4u << 20;
  int MaxDepth = 32;
  int MaxObjects = 10000;
  size_t MaxStringBytes = 1u << 20;  // of one value, after joining its parts
};

/// Reads a description whose top object is root's class: sets root's properties, creates the
/// children (owned by root, parented where they are controls), fills root's published fields
/// and binds events to root's published methods. The whole text is checked before anything
/// is changed, so on EReadError root is left as it was.
NUV_API void ReadComponentFromText(TComponent& root, std::string_view text, const TReadLimits& limits = {});

/// Creates the top object from its class name (any registered creatable class) through the
/// class's factory with owner, which the caller inserts it into when it wants owner to free
/// it. Throws EReadError; nothing is left behind on error.
NUV_API std::unique_ptr<TComponent> CreateComponentFromText(std::string_view text, TComponent* owner,
                                                    const TReadLimits& limits = {});

/// Checks a description as reading it would, without creating anything: every error, in
/// the order of the text. After a syntax error inside an object the check goes on at the
/// next line that can start a property, an object or an 'end'; one in an object's header, a
/// limit or a missing 'end' ends it. The top object
/// is checked as the class it names when this program has it; a form class it does not have,
/// or has no registered form of (RegisterFormFactory; a plain TForm among them), is checked
/// as a TForm, as ReadDescriptionIntoForm reads it, and the methods its event lines name,
/// which cannot be bound there, are notes (added to notes when given), not errors.
NUV_API std::vector<TDescriptionMessage> CheckDescription(
    std::string_view text, std::vector<TDescriptionMessage>* notes = nullptr,
    const TReadLimits& limits = {});

/// Reads a description whose top object is a form of a class this program may not have into
/// form: the top object's class name is taken as given and its properties as form's own, its
/// children are created from the registry, and event lines naming methods form's class does
/// not have bind nothing and are added to notes. Otherwise as ReadComponentFromText: the
/// whole text is checked first, and EReadError leaves form as it was.
NUV_API void ReadDescriptionIntoForm(TComponent& form, std::string_view text,
                                     std::vector<TDescriptionMessage>& notes,
                                     const TReadLimits& limits = {});

/// The class name of a description's top object. Parses the whole text (EReadError).
NUV_API std::string DescriptionClassName(std::string_view text, const TReadLimits& limits = {});

/// Writes root and its children in the description format, properties in table order, values
/// equal to a stored default left out.
NUV_API std::string WriteComponentToText(const TComponent& root);

}  // namespace Nuv
