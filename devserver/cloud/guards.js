// Parse's in-memory classes take no class-level permissions, and two of them
// answer a client's session: push audiences and the GraphQL configuration.
// Only the master key may read or write them.
'use strict';

const MASTER_ONLY_CLASSES = ['_Audience', '_GraphQLConfig'];

function masterOnly(request) {
  if (!request.master) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'Permission denied for this class.');
}

for (const className of MASTER_ONLY_CLASSES) {
  Parse.Cloud.beforeSave(className, masterOnly);
  Parse.Cloud.beforeDelete(className, masterOnly);
  Parse.Cloud.beforeFind(className, masterOnly);
}
