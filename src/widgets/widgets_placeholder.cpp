// The shared screen elements are added to this library as they are written.
namespace qv {}
