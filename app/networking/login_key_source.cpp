/*
 * Reads the key from the preferences on each call and finishes without suspending.
 */
#include "networking/login_key_source.h"

#include "storage/SharedPref/my_shared_pref.h"

QCoro::Task<QString> storedLoginKey()
{
    co_return MySharedPref().getLoginKey();
}
