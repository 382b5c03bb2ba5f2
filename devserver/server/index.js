// The development backend in one process: Parse Server with the game's cloud
// code on one port, the resource files and the remote-log sink on another.
'use strict';

const path = require('path');
const express = require('express');
const { ParseServer } = require('parse-server');
const config = require('./config');
const { createFilesApp } = require('./files');
const { applySchema } = require('./schema');
const { applyConstraints } = require('./constraints');
const { closedRoutes } = require('./closedroutes');
const { requestTimes } = require('./requesttimes');
const { hashPasswordsCheaply } = require('./passwords');

function listen(app, port, name) {
  return new Promise((resolve, reject) => {
    const server = app.listen(port, config.host, () => resolve(server));
    server.on('error', (err) => reject(new Error(`${name} cannot listen on ${config.host}:${port}: ${err.message}`)));
  });
}

async function main() {
  if (!config.databaseUri) throw new Error('OV_DEV_DATABASE_URI is not set (devserver/start sets it)');
  hashPasswordsCheaply();

  const parseServer = new ParseServer({
    appId: config.appId,
    restAPIKey: config.restKey,
    masterKey: config.masterKey,
    masterKeyIps: ['127.0.0.1', '::1'],
    databaseURI: config.databaseUri,
    serverURL: config.parseUrl,
    cloud: path.join(config.devserverDir, 'cloud', 'main.js'),
    allowClientClassCreation: false,
    fileUpload: { enableForPublic: false, enableForAnonymousUser: false, enableForAuthenticatedUser: false },
    enforcePrivateUsers: true,
    directAccess: true,
    logLevel: 'warn',
    verbose: false,
  });
  await parseServer.start();

  const parseApp = express();
  if (config.requestTimesFile) parseApp.use(requestTimes(config.requestTimesFile));
  parseApp.use(config.parseMount, closedRoutes(config.masterKey), parseServer.app);

  // The first instance sets the database up and serves the files too, once the
  // set-up is done (start waits for the files); the others start after it.
  const first = config.instance === 1;
  const servers = [await listen(parseApp, config.parsePort, 'parse')];
  if (first) {
    await applySchema();
    await applyConstraints();
    servers.push(await listen(createFilesApp(config), config.filesPort, 'files'));
  }
  const purchases = config.developmentPurchases ? 'development purchases' : 'purchases need a store';
  console.log(`devserver: instance ${config.instance}, parse ${config.parseUrl}${first ? `, files ${config.filesUrl}` : ''}; ${purchases}`);

  const shutdown = () => {
    for (const server of servers) server.close();
    parseServer.handleShutdown().finally(() => process.exit(0));
    setTimeout(() => process.exit(0), 3000).unref();
  };
  process.on('SIGTERM', shutdown);
  process.on('SIGINT', shutdown);
}

main().catch((err) => {
  console.error(`devserver: ${err.message}`);
  process.exit(1);
});
