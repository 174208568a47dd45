// The entry points of libxlsxwriter, libfreexl and libminizip that the program and its tests call. Each
// finds the library's function on its first call; without the library it fails as the library would
// without memory, and RequireSheetLibrary lets the readers and the writer say which library is missing
// before they get that far.
#include "platform/sheet/SheetLibraries.h"

#include "platform/sheet/Workbook.h"
#include "platform/system/LateLibrary.h"

#include <freexl.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <string_view>

// The library names below are those of the versions whose headers this program is built with.
static_assert(std::string_view(LXW_SOVERSION) == "4", "the name of libxlsxwriter below is its fourth ABI's");

namespace {

// These names serve as template arguments of LateLibrary, which a string literal cannot be, so
// they have to stay named arrays with static storage.
constexpr char kXlsxWriter[] = "libxlsxwriter.so.4";
// The assertion above ties just the libxlsxwriter name to its header; this one and the minizip
// name have to be changed by hand when the headers move to another ABI.
constexpr char kFreeXL[] = "libfreexl.so.1";
constexpr char kMinizip[] = "libminizip.so.1";

// A text for lxw_strerror to hand out when the library is not there; the library's own are not const either.
char kXlsxWriterMissing[] = "libxlsxwriter.so.4 cannot be opened";

} // namespace

// Picks the library's loader by the enum and throws if it did not load; on success it has no
// result to check. Callers run it before their first library call, as ReadXlsWorkbook does ahead
// of freexl_open.
void RequireSheetLibrary(TSheetLibrary library, const QString& fileName, const QString& doing)
{
    // The last branch takes whatever is neither XlsxWriter nor FreeXL, so a new enum value would
    // be answered for minizip until it gets a branch of its own.
    const TLateLibrary& late = library == TSheetLibrary::XlsxWriter ? LateLibrary<kXlsxWriter>()
                               : library == TSheetLibrary::FreeXL   ? LateLibrary<kFreeXL>()
                                                                    : LateLibrary<kMinizip>();
    // For a file a.xls that ReadXlsWorkbook is about to read, the text becomes "a.xls: cannot read
    // the workbook: libfreexl.so.1 cannot be opened". The three texts go in with one arg call, so
    // a "%2" inside a file name is not replaced in turn.
    if (!late.Loaded())
        throw ESheetError(
            QStringLiteral("%1: %2: %3 cannot be opened").arg(fileName, doing, QLatin1String(late.Name())));
}

extern "C" {

// libxlsxwriter: what the .xlsx writer uses.

lxw_workbook* workbook_new(const char* filename)
{
    // The third argument is the result handed back when the library is not there. A null workbook
    // is also what the library returns when it cannot create one, so one null check covers both
    // cases.
    ZJ_LATE_CALL(kXlsxWriter, workbook_new, nullptr, filename);
}

void lxw_workbook_free(lxw_workbook* workbook)
{
    // void() is an expression of type void; it fills the fallback's place in functions that have
    // nothing to return.
    ZJ_LATE_CALL(kXlsxWriter, lxw_workbook_free, void(), workbook);
}

lxw_error workbook_close(lxw_workbook* workbook)
{
    // Closing is the step in which libxlsxwriter writes the file, so the fallback must be an
    // error: LXW_NO_ERROR here would report a workbook as saved that does not exist.
    ZJ_LATE_CALL(kXlsxWriter, workbook_close, LXW_ERROR_MEMORY_MALLOC_FAILED, workbook);
}

lxw_error workbook_validate_sheet_name(lxw_workbook* workbook, const char* sheetname)
{
    // The memory error differs from the codes for a bad name, so a missing library does not look
    // like a sheet name that is too long or holds a forbidden character.
    ZJ_LATE_CALL(kXlsxWriter, workbook_validate_sheet_name, LXW_ERROR_MEMORY_MALLOC_FAILED, workbook, sheetname);
}

lxw_worksheet* workbook_add_worksheet(lxw_workbook* workbook, const char* sheetname)
{
    ZJ_LATE_CALL(kXlsxWriter, workbook_add_worksheet, nullptr, workbook, sheetname);
}

lxw_format* workbook_add_format(lxw_workbook* workbook)
{
    ZJ_LATE_CALL(kXlsxWriter, workbook_add_format, nullptr, workbook);
}

char* lxw_strerror(lxw_error error_num)
{
    // Without the library the error number is ignored and the text names the library file. A
    // caller that turns the memory error of the functions around it into text thus still shows the
    // real cause. The text is a static array, so it must not be freed.
    ZJ_LATE_CALL(kXlsxWriter, lxw_strerror, kXlsxWriterMissing, error_num);
}

lxw_error worksheet_write_string(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, const char* string,
                                 lxw_format* format)
{
    // The cell writers share one fallback code, so a caller can treat their results alike whatever
    // the kind of value.
    ZJ_LATE_CALL(kXlsxWriter, worksheet_write_string, LXW_ERROR_MEMORY_MALLOC_FAILED, worksheet, row, col, string,
                 format);
}

lxw_error worksheet_write_number(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, double number,
                                 lxw_format* format)
{
    ZJ_LATE_CALL(kXlsxWriter, worksheet_write_number, LXW_ERROR_MEMORY_MALLOC_FAILED, worksheet, row, col, number,
                 format);
}

lxw_error worksheet_write_formula(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, const char* formula,
                                  lxw_format* format)
{
    ZJ_LATE_CALL(kXlsxWriter, worksheet_write_formula, LXW_ERROR_MEMORY_MALLOC_FAILED, worksheet, row, col, formula,
                 format);
}

lxw_error worksheet_write_boolean(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, int value,
                                  lxw_format* format)
{
    ZJ_LATE_CALL(kXlsxWriter, worksheet_write_boolean, LXW_ERROR_MEMORY_MALLOC_FAILED, worksheet, row, col, value,
                 format);
}

lxw_error worksheet_write_blank(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, lxw_format* format)
{
    ZJ_LATE_CALL(kXlsxWriter, worksheet_write_blank, LXW_ERROR_MEMORY_MALLOC_FAILED, worksheet, row, col, format);
}

lxw_error worksheet_set_column(lxw_worksheet* worksheet, lxw_col_t first_col, lxw_col_t last_col, double width,
                               lxw_format* format)
{
    ZJ_LATE_CALL(kXlsxWriter, worksheet_set_column, LXW_ERROR_MEMORY_MALLOC_FAILED, worksheet, first_col, last_col,
                 width, format);
}

void worksheet_gridlines(lxw_worksheet* worksheet, uint8_t option)
{
    // A function without a result cannot report that the library is missing; here and in the
    // format setters below, that has to be noticed earlier, through RequireSheetLibrary or a null
    // workbook, worksheet or format.
    ZJ_LATE_CALL(kXlsxWriter, worksheet_gridlines, void(), worksheet, option);
}

void format_set_bold(lxw_format* format)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_bold, void(), format);
}

void format_set_text_wrap(lxw_format* format)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_text_wrap, void(), format);
}

void format_set_font_size(lxw_format* format, double size)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_font_size, void(), format, size);
}

void format_set_num_format(lxw_format* format, const char* num_format)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_num_format, void(), format, num_format);
}

void format_set_rotation(lxw_format* format, int16_t angle)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_rotation, void(), format, angle);
}

void format_set_bg_color(lxw_format* format, lxw_color_t color)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_bg_color, void(), format, color);
}

void format_set_align(lxw_format* format, uint8_t alignment)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_align, void(), format, alignment);
}

void format_set_pattern(lxw_format* format, uint8_t index)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_pattern, void(), format, index);
}

void format_set_bottom(lxw_format* format, uint8_t style)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_bottom, void(), format, style);
}

void format_set_top(lxw_format* format, uint8_t style)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_top, void(), format, style);
}

void format_set_left(lxw_format* format, uint8_t style)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_left, void(), format, style);
}

void format_set_right(lxw_format* format, uint8_t style)
{
    ZJ_LATE_CALL(kXlsxWriter, format_set_right, void(), format, style);
}

// libfreexl: what the .xls reader uses.

int freexl_open(const char* path, const void** xls_handle)
{
    // The fallback is just a return code and leaves the caller's handle as it was. The handle
    // should therefore start as null, as it does in XlsHandle, so that cleanup can tell that
    // nothing was opened.
    ZJ_LATE_CALL(kFreeXL, freexl_open, FREEXL_INSUFFICIENT_MEMORY, path, xls_handle);
}

int freexl_close(const void* xls_handle)
{
    ZJ_LATE_CALL(kFreeXL, freexl_close, FREEXL_INSUFFICIENT_MEMORY, xls_handle);
}

int freexl_get_info(const void* xls_handle, unsigned short what, unsigned int* info)
{
    // On failure the value behind info is not to be relied on; look at the return code before
    // using it.
    ZJ_LATE_CALL(kFreeXL, freexl_get_info, FREEXL_INSUFFICIENT_MEMORY, xls_handle, what, info);
}

int freexl_get_worksheet_name(const void* xls_handle, unsigned short sheet_index, const char** string)
{
    // The name handed out belongs to the library, so the caller copies it while the workbook is
    // open and does not free it.
    ZJ_LATE_CALL(kFreeXL, freexl_get_worksheet_name, FREEXL_INSUFFICIENT_MEMORY, xls_handle, sheet_index, string);
}

int freexl_select_active_worksheet(const void* xls_handle, unsigned short sheet_index)
{
    // The dimension and cell calls below take no sheet index: they work on the sheet selected
    // here, so this call has to come first for each sheet.
    ZJ_LATE_CALL(kFreeXL, freexl_select_active_worksheet, FREEXL_INSUFFICIENT_MEMORY, xls_handle, sheet_index);
}

int freexl_worksheet_dimensions(const void* xls_handle, unsigned int* rows, unsigned short* columns)
{
    ZJ_LATE_CALL(kFreeXL, freexl_worksheet_dimensions, FREEXL_INSUFFICIENT_MEMORY, xls_handle, rows, columns);
}

int freexl_get_cell_value(const void* xls_handle, unsigned int row, unsigned short column, FreeXL_CellValue* value)
{
    ZJ_LATE_CALL(kFreeXL, freexl_get_cell_value, FREEXL_INSUFFICIENT_MEMORY, xls_handle, row, column, value);
}

// libminizip: the parts of an .xlsx for its reader, and the zip files the tests make and look into.

unzFile unzOpen(const char* path)
{
    // Null is also minizip's answer to a file that is no zip archive, so the result alone does not
    // tell a missing library from a bad file.
    ZJ_LATE_CALL(kMinizip, unzOpen, nullptr, path);
}

unzFile unzOpen64(const void* path)
{
    ZJ_LATE_CALL(kMinizip, unzOpen64, nullptr, path);
}

int unzClose(unzFile file)
{
    // minizip has no code for lack of memory; it reports a failed allocation as an internal error,
    // which is why that code stands in here and below.
    ZJ_LATE_CALL(kMinizip, unzClose, UNZ_INTERNALERROR, file);
}

int unzLocateFile(unzFile file, const char* szFileName, int iCaseSensitivity)
{
    // A name that is not in the archive gives UNZ_END_OF_LIST_OF_FILE instead, so a missing
    // library is not mistaken for an absent part.
    ZJ_LATE_CALL(kMinizip, unzLocateFile, UNZ_INTERNALERROR, file, szFileName, iCaseSensitivity);
}

int unzOpenCurrentFile(unzFile file)
{
    ZJ_LATE_CALL(kMinizip, unzOpenCurrentFile, UNZ_INTERNALERROR, file);
}

int unzReadCurrentFile(unzFile file, voidp buf, unsigned len)
{
    // A positive result is a count of bytes and 0 is the end of the part. The fallback is
    // negative, so a reading loop sees an error and not a part that ended early.
    ZJ_LATE_CALL(kMinizip, unzReadCurrentFile, UNZ_INTERNALERROR, file, buf, len);
}

int unzCloseCurrentFile(unzFile file)
{
    ZJ_LATE_CALL(kMinizip, unzCloseCurrentFile, UNZ_INTERNALERROR, file);
}

zipFile zipOpen64(const void* pathname, int append)
{
    ZJ_LATE_CALL(kMinizip, zipOpen64, nullptr, pathname, append);
}

int zipOpenNewFileInZip(zipFile file, const char* filename, const zip_fileinfo* zipfi, const void* extrafield_local,
                        uInt size_extrafield_local, const void* extrafield_global, uInt size_extrafield_global,
                        const char* comment, int method, int level)
{
    // Neighbouring arguments share types, such as the local and global extra fields with their
    // sizes, so a swapped pair would still compile; keep the order of the declaration.
    ZJ_LATE_CALL(kMinizip, zipOpenNewFileInZip, ZIP_INTERNALERROR, file, filename, zipfi, extrafield_local,
                 size_extrafield_local, extrafield_global, size_extrafield_global, comment, method, level);
}

int zipOpenNewFileInZip64(zipFile file, const char* filename, const zip_fileinfo* zipfi,
                          const void* extrafield_local, uInt size_extrafield_local, const void* extrafield_global,
                          uInt size_extrafield_global, const char* comment, int method, int level, int zip64)
{
    ZJ_LATE_CALL(kMinizip, zipOpenNewFileInZip64, ZIP_INTERNALERROR, file, filename, zipfi, extrafield_local,
                 size_extrafield_local, extrafield_global, size_extrafield_global, comment, method, level, zip64);
}

int zipWriteInFileInZip(zipFile file, const void* buf, unsigned len)
{
    // Data goes to the entry opened last, so an entry is opened, written and closed before the
    // next one begins.
    ZJ_LATE_CALL(kMinizip, zipWriteInFileInZip, ZIP_INTERNALERROR, file, buf, len);
}

int zipCloseFileInZip(zipFile file)
{
    ZJ_LATE_CALL(kMinizip, zipCloseFileInZip, ZIP_INTERNALERROR, file);
}

int zipClose(zipFile file, const char* global_comment)
{
    // This writes the archive's central directory, without which the file is not a readable zip;
    // the nonzero fallback keeps a caller from taking the archive as finished.
    ZJ_LATE_CALL(kMinizip, zipClose, ZIP_INTERNALERROR, file, global_comment);
}

} // extern "C"
