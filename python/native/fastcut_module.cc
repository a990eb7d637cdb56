// kavu._fastcut: the package's segmentation call with the interpreter lock
// released for all the work that does not make Python objects (see
// text_cut.h). Written against the stable ABI of Python 3.10 and later, so
// that one build serves every such CPython. The engine's call comes as an
// address from the package (which loaded libKAVU.so through ctypes): this
// module links no engine of its own.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "gb18030_encoder.h"
#include "text_cut.h"

namespace kavu_python {
namespace {

Gb18030Encoder g_encoder;
SectTextCall g_sect_text = nullptr;
int16_t g_zero_tag = 0;

constexpr uint32_t kSurrogateFirst = 0xD800;
constexpr uint32_t kSurrogateLast = 0xDFFF;

void Append_Utf8(uint32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | code >> 6));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | code >> 12));
    out->push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | code >> 18));
    out->push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The bytes Python's codec gives for the UTF-8 text `utf8`, or false with
// the Python error set.
bool Codec_Bytes(const std::string& utf8, std::string* out) {
  PyObject* text = PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), nullptr);
  if (text == nullptr) return false;
  PyObject* encoded = PyUnicode_AsEncodedString(text, "gb18030", "strict");
  Py_DECREF(text);
  if (encoded == nullptr) return false;
  char* data = nullptr;
  Py_ssize_t size = 0;
  const bool ok = PyBytes_AsStringAndSize(encoded, &data, &size) == 0;
  if (ok) out->assign(data, static_cast<size_t>(size));
  Py_DECREF(encoded);
  return ok;
}

// The encoder's table from the codec, and a check that the codec agrees
// with the encoder's rule for the planes above the first.
bool Load_Encoder() {
  std::string plane;
  for (uint32_t code = 0; code < 0x10000; ++code) {
    if (code < kSurrogateFirst || code > kSurrogateLast) Append_Utf8(code, &plane);
  }
  std::string encoded;
  if (!Codec_Bytes(plane, &encoded)) return false;
  if (!g_encoder.Load_Bmp(encoded)) {
    PyErr_SetString(PyExc_RuntimeError, "kavu: the gb18030 codec gave codes of unexpected lengths");
    return false;
  }
  for (const uint32_t code : {0x10000u, 0x2A6A5u, 0x10FFFFu}) {
    std::string one;
    Append_Utf8(code, &one);
    if (!Codec_Bytes(one, &encoded)) return false;
    char mine[4];
    Gb18030Encoder::Encode_Supplementary(code, mine);
    if (encoded != std::string(mine, 4)) {
      PyErr_Format(PyExc_RuntimeError, "kavu: the gb18030 codec encodes U+%X otherwise", code);
      return false;
    }
  }
  return true;
}

// bind(sect_text_address, zero_tag): the engine's KAVU_User_Sect_Text and the
// tag code of a zero character.
PyObject* Bind(PyObject*, PyObject* args) {
  PyObject* address = nullptr;
  int zero_tag = 0;
  if (!PyArg_ParseTuple(args, "O!i", &PyLong_Type, &address, &zero_tag)) return nullptr;
  void* call = PyLong_AsVoidPtr(address);
  if (call == nullptr) {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_ValueError, "kavu: no address for KAVU_User_Sect_Text");
    return nullptr;
  }
  if (!g_encoder.loaded() && !Load_Encoder()) return nullptr;
  g_sect_text = reinterpret_cast<SectTextCall>(call);
  g_zero_tag = static_cast<int16_t>(zero_tag);
  Py_RETURN_NONE;
}

// Python objects that go when this does.
struct References {
  std::vector<PyObject*> objects;
  References() = default;
  References(const References&) = delete;
  References& operator=(const References&) = delete;
  ~References() {
    for (PyObject* object : objects) Py_DECREF(object);
  }
};

// One str per distinct word into *words; false with the Python error set.
bool Make_Words(const char* utf8, const CutResult& result, References* words) {
  words->objects.reserve(result.vocabulary.size());
  for (const Slice& slice : result.vocabulary) {
    PyObject* word = PyUnicode_DecodeUTF8(utf8 + slice.begin, static_cast<Py_ssize_t>(slice.size), nullptr);
    if (word == nullptr) return false;
    words->objects.push_back(word);
  }
  return true;
}

// make_pair(word, tag) once per distinct pair into *made; false with the
// Python error set.
bool Make_Pairs(PyObject* make_pair, const std::vector<TaggedWord>& pairs, const References& words,
                References* made) {
  made->objects.reserve(pairs.size());
  for (const TaggedWord& pair : pairs) {
    PyObject* object = PyObject_CallFunction(make_pair, "Oi", words.objects[static_cast<size_t>(pair.word)],
                                             static_cast<int>(pair.tag));
    if (object == nullptr) return false;
    made->objects.push_back(object);
  }
  return true;
}

// The list whose k-th item is objects[ids[k]].
PyObject* List_Of(const References& objects, const std::vector<int32_t>& ids) {
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(ids.size()));
  if (list == nullptr) return nullptr;
  for (size_t k = 0; k < ids.size(); ++k) {
    PyObject* object = objects.objects[static_cast<size_t>(ids[k])];
    Py_INCREF(object);
    PyList_SetItem(list, static_cast<Py_ssize_t>(k), object);  // takes the reference
  }
  return list;
}

// The list of cut(): words, or the objects make_pair made.
PyObject* Result_List(const char* utf8, const CutResult& result, PyObject* make_pair,
                      const std::vector<TaggedWord>& pairs) {
  References words;
  if (!Make_Words(utf8, result, &words)) return nullptr;
  if (make_pair == Py_None) return List_Of(words, result.ids);
  References made;
  if (!Make_Pairs(make_pair, pairs, words, &made)) return nullptr;
  return List_Of(made, result.ids);
}

// cut(text, handle, mode, recognition, threads, make_pair) -> list: the words
// of text as str or, when make_pair is not None, make_pair(word, tag code)
// for each (called once per distinct word and tag, its result shared);
// None when the engine failed (its log says why). A str with lone
// surrogates raises UnicodeEncodeError.
PyObject* Cut(PyObject*, PyObject* args) {
  PyObject* text = nullptr;
  PyObject* make_pair = nullptr;
  CutRequest request;
  unsigned int recognition = 0;
  if (!PyArg_ParseTuple(args, "UiiIiO", &text, &request.handle, &request.mode, &recognition, &request.threads,
                        &make_pair)) {
    return nullptr;
  }
  if (g_sect_text == nullptr) {
    PyErr_SetString(PyExc_RuntimeError, "kavu: _fastcut.bind() was not called");
    return nullptr;
  }
  if (make_pair != Py_None && PyCallable_Check(make_pair) == 0) {
    PyErr_SetString(PyExc_TypeError, "kavu: make_pair must be None or callable");
    return nullptr;
  }
  Py_ssize_t size = 0;
  const char* utf8 = PyUnicode_AsUTF8AndSize(text, &size);
  if (utf8 == nullptr) return nullptr;
  request.sect_text = g_sect_text;
  request.encoder = &g_encoder;
  request.recognition = recognition;
  request.zero_tag = g_zero_tag;
  CutResult result;
  std::vector<TaggedWord> pairs;
  bool out_of_memory = false;
  Py_BEGIN_ALLOW_THREADS
  try {
    result = Cut_Text(request, std::string_view(utf8, static_cast<size_t>(size)));
    if (result.status == CutStatus::kOk && make_pair != Py_None) pairs = Group_By_Tag(&result);
  } catch (const std::bad_alloc&) {
    out_of_memory = true;
  }
  Py_END_ALLOW_THREADS
  if (out_of_memory) return PyErr_NoMemory();
  switch (result.status) {
    case CutStatus::kOk:
      break;
    case CutStatus::kEngineFailed:
      Py_RETURN_NONE;
    case CutStatus::kLineTooLong:
      PyErr_SetString(PyExc_ValueError, "kavu: a line is too long for the engine (2^30 bytes or more)");
      return nullptr;
    case CutStatus::kNotCovered:
      PyErr_SetString(PyExc_RuntimeError, "kavu: the engine's words do not match the text's characters");
      return nullptr;
  }
  try {
    return Result_List(utf8, result, make_pair, pairs);
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
}

// encode(text) -> bytes: the text in GB18030 as the engine gets it.
PyObject* Encode(PyObject*, PyObject* args) {
  PyObject* text = nullptr;
  if (!PyArg_ParseTuple(args, "U", &text)) return nullptr;
  if (!g_encoder.loaded() && !Load_Encoder()) return nullptr;
  Py_ssize_t size = 0;
  const char* utf8 = PyUnicode_AsUTF8AndSize(text, &size);
  if (utf8 == nullptr) return nullptr;
  std::string out;
  try {
    g_encoder.Encode(std::string_view(utf8, static_cast<size_t>(size)), &out);
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  }
  return PyBytes_FromStringAndSize(out.data(), static_cast<Py_ssize_t>(out.size()));
}

PyMethodDef g_methods[] = {
    {"bind", Bind, METH_VARARGS, "bind(sect_text_address, zero_tag): the engine call to use."},
    {"cut", Cut, METH_VARARGS,
     "cut(text, handle, mode, recognition, threads, make_pair) -> the words, or make_pair(word, tag) of each."},
    {"encode", Encode, METH_VARARGS, "encode(text) -> the text in GB18030, as the engine gets it."},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_module = {
    PyModuleDef_HEAD_INIT,
    "kavu._fastcut",
    "Segmentation with the interpreter lock released (the kavu package's fast path).",
    -1,
    g_methods,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace
}  // namespace kavu_python

extern "C" PyMODINIT_FUNC PyInit__fastcut() { return PyModule_Create(&kavu_python::g_module); }
