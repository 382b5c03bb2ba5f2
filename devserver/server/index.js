// The development backend in one process: Parse Server with the game's cloud
// code on one port, the resource files and the remote-log sink on another.
'use strict';

const path = require('path');
const express = require('express');
const { ParseServer } = require('parse-server');
const config = require('./config');
const { createFilesApp } = require('./files');
const { applySchema } = require('./schema');

function listen(app, port, name) {
  return new Promise((resolve, reject) => {
    const server = app.listen(port, config.host, () => resolve(server));
    server.on('error', (err) => reject(new Error(`${name} cannot listen on ${config.host}:${port}: ${err.message}`)));
  });
}

async function main() {
  if (!config.databaseUri) throw new Error('OV_DEV_DATABASE_URI is not set (devserver/start sets it)');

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
  parseApp.use(config.parseMount, parseServer.app);

  const servers = [
    await listen(parseApp, config.parsePort, 'parse'),
    await listen(createFilesApp(config), config.filesPort, 'files'),
  ];
  await applySchema();
  console.log(`devserver: parse ${config.parseUrl}, files ${config.filesUrl}`);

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
