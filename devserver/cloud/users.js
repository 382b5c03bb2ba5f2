// What a client may write on its own user row: a sign-up names only the
// account, and a later update may only set or clear the Facebook link.
// Currencies and pointers are written by the game functions alone.
'use strict';

const SIGN_UP_FIELDS = new Set(['username', 'password', 'email']);
const UPDATE_FIELDS = new Set(['facebook']);
const LINK_FIELDS = new Set(['id', 'access_token', 'expiration_date']);

function validLink(value) {
  if (value === null || value === undefined) return true;
  if (typeof value !== 'object' || Array.isArray(value)) return false;
  return Object.entries(value).every(([key, field]) => LINK_FIELDS.has(key) && typeof field === 'string' && field.length <= 1024);
}

Parse.Cloud.beforeSave(Parse.User, (request) => {
  if (request.master) return;
  const allowed = request.original ? UPDATE_FIELDS : SIGN_UP_FIELDS;
  for (const key of request.object.dirtyKeys()) {
    if (!allowed.has(key)) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, `the field ${key} cannot be changed by the client`);
  }
  if (request.original && !validLink(request.object.get('facebook'))) {
    throw new Parse.Error(Parse.Error.INVALID_JSON, 'facebook must be {id, access_token, expiration_date} or null');
  }
});
