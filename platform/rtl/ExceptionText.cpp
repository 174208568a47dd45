/*
 * Rethrows the stored exception to sort it by type; a null pointer throws nothing and falls
 * through to the general text.
 */
#include "platform/rtl/ExceptionText.h"

#include "platform/rtl/SysUtils.h"

QString ExceptionText(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}
